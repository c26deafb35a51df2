#include "app/main_window.h"
#include "app/windows.h"
#include "support/fixture_database.h"
#include "support/main_window_driver.h"
#include "support/message_recorder.h"
#include "support/program_folder.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// Opens the window by its option and activates it as a window manager does.
QWidget* openAndActivate(const QString& option, const QString& name)
{
    if (!driver::goTo(option))
        return nullptr;
    QWidget* window = driver::openWindow(name);
    if (!window)
        return nullptr;
    window->activateWindow();
    return QTest::qWaitForWindowActive(window) ? window : nullptr;
}

} // namespace

// What the program's windows share: their title, size and icon, where they open, and their
// keys.
class TestSecondaryWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void opensWithItsTitleSizeAndIcon_data();
    void opensWithItsTitleSizeAndIcon();
    void opensCentredOnTheScreen_data();
    void opensCentredOnTheScreen();
    void drinksOpenCentredOnTheMainWindow_data();
    void drinksOpenCentredOnTheMainWindow();
    void keysCloseTheWindow_data();
    void keysCloseTheWindow();
    void tabLeavesTheTextBox_data();
    void tabLeavesTheTextBox();
    void focusIsInSight_data();
    void focusIsInSight();

private:
    std::unique_ptr<ProgramFolder> program_;
    MessageRecorder boxes_;
};

void TestSecondaryWindows::initTestCase()
{
    program_ = ProgramFolder::withProgramStarted(fixture::sampleContent());
}

void TestSecondaryWindows::cleanupTestCase()
{
    program_.reset();
    QVERIFY(boxes_.messages().isEmpty());
}

void TestSecondaryWindows::cleanup()
{
    // Every row starts with only the main window open.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window != &driver::mainWindow())
            window->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestSecondaryWindows::opensWithItsTitleSizeAndIcon_data()
{
    QTest::addColumn<QString>("option"); // empty: the main window, open from the start
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("fixed"); // the user cannot resize it
    QTest::newRow("main") << ""
                          << "frmMain"
                          << "Orvane Tappolin's Duvud" << QSize(678, 382) << true;
    QTest::newRow("drinks") << "Gin"
                            << "frmDrinks"
                            << "Gin Drinks" << QSize(697, 307) << false;
    QTest::newRow("toasts") << "Weddings"
                            << "frmToasts"
                            << "Toasts: Weddings" << QSize(539, 387) << false;
    QTest::newRow("techniques") << "Techniques"
                                << "frmTechniques"
                                << "Techniques" << QSize(649, 265) << true;
    QTest::newRow("glassware") << "Glassware"
                               << "frmGlasses"
                               << "Glassware" << QSize(841, 482) << true;
    QTest::newRow("measurements") << "Measurements"
                                  << "frmMeasurements"
                                  << "Measurements" << QSize(556, 482) << false;
    QTest::newRow("about") << "About"
                           << "frmAbout"
                           << "About Orvane Tappolins Duvud" << QSize(382, 286) << true;
}

void TestSecondaryWindows::opensWithItsTitleSizeAndIcon()
{
    QFETCH(QString, option);
    QFETCH(QString, window);
    QFETCH(QString, title);
    QFETCH(QSize, size);
    QFETCH(bool, fixed);
    QWidget* shown = option.isEmpty() ? &driver::mainWindow() : nullptr;
    if (!shown) {
        QVERIFY(driver::goTo(option));
        shown = driver::openWindow(window);
    }
    QVERIFY2(shown && shown->objectName() == window, qPrintable(window));
    QCOMPARE(shown->windowTitle(), title);
    QCOMPARE(shown->size(), size);
    QCOMPARE(shown->minimumSize() == shown->maximumSize(), fixed);
    // The program's icon, which the application hands every window.
    QVERIFY(!shown->windowIcon().isNull());
    QCOMPARE(shown->windowIcon().cacheKey(), QGuiApplication::windowIcon().cacheKey());
}

void TestSecondaryWindows::opensCentredOnTheScreen_data()
{
    QTest::addColumn<QString>("option"); // none for the main window, opened at start
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << ""
                                 << "frmMain";
    QTest::newRow("toasts") << "Weddings"
                            << "frmToasts";
    QTest::newRow("techniques") << "Techniques"
                                << "frmTechniques";
    QTest::newRow("glassware") << "Glassware"
                               << "frmGlasses";
    QTest::newRow("measurements") << "Measurements"
                                  << "frmMeasurements";
}

void TestSecondaryWindows::opensCentredOnTheScreen()
{
    QFETCH(QString, option);
    QFETCH(QString, window);
    // Twice: a window moved away opens centred again at its next load.
    for (int load = 0; load < (option.isEmpty() ? 1 : 2); ++load) {
        QWidget* shown = option.isEmpty() ? &driver::mainWindow() : openAndActivate(option, window);
        QVERIFY2(shown, qPrintable(window));
        // The whole window, frame and title bar included (offscreen there is none).
        const auto offset = [shown] {
            return shown->frameGeometry().center() - shown->screen()->availableGeometry().center();
        };
        QTRY_VERIFY2(offset().manhattanLength() <= 1,
                     qPrintable(QStringLiteral("%1 is %2, %3 off centre")
                                    .arg(window)
                                    .arg(offset().x())
                                    .arg(offset().y())));
        if (option.isEmpty())
            break;
        shown->move(0, 0);
        shown->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void TestSecondaryWindows::drinksOpenCentredOnTheMainWindow_data()
{
    QTest::addColumn<QString>("mainWindowAt"); // where the user has put the main window
    QTest::newRow("where it opened") << "";
    QTest::newRow("top left corner") << "top left";
    QTest::newRow("bottom right corner") << "bottom right";
}

void TestSecondaryWindows::drinksOpenCentredOnTheMainWindow()
{
    QFETCH(QString, mainWindowAt);
    QWidget& main = driver::mainWindow();
    const QPoint opened = main.pos();
    const QRect room = main.screen()->availableGeometry();
    QPoint target = opened;
    if (mainWindowAt == QLatin1String("top left"))
        target = room.topLeft();
    else if (mainWindowAt == QLatin1String("bottom right"))
        target = room.bottomRight() -
                 QPoint(main.frameGeometry().width() - 1, main.frameGeometry().height() - 1);
    main.move(target);
    QTRY_COMPARE(main.pos(), target);

    QWidget* drinks = openAndActivate(QStringLiteral("Gin"), QStringLiteral("frmDrinks"));
    QVERIFY(drinks);
    // Centred to a pixel or two, except where a drinks window wider than the main window
    // is kept on the screen.
    const QPoint offset = drinks->geometry().center() - main.geometry().center();
    const int keptOnScreen = std::max(0, drinks->width() - main.width()) / 2;
    QVERIFY2(std::abs(offset.x()) <= keptOnScreen + 2 && std::abs(offset.y()) <= 2,
             qPrintable(QStringLiteral("%1, %2 off centre").arg(offset.x()).arg(offset.y())));
    QVERIFY(room.contains(drinks->frameGeometry()));

    drinks->close();
    main.move(opened);
    QTRY_COMPARE(main.pos(), opened);
}

void TestSecondaryWindows::keysCloseTheWindow_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("focus"); // the control that has the focus; empty: as opened

    const QList<QPair<QString, QString>> windows = {{"Gin", "frmDrinks"},
                                                    {"Techniques", "frmTechniques"},
                                                    {"Glassware", "frmGlasses"},
                                                    {"Measurements", "frmMeasurements"},
                                                    {"My Drinks", "frmMyDrinks"}};
    for (const auto& [option, window] : windows) {
        QTest::addRow("%s Esc", qPrintable(window))
            << option << window << int(Qt::Key_Escape) << int(Qt::NoModifier) << QString();
        QTest::addRow("%s Alt+C", qPrintable(window))
            << option << window << int(Qt::Key_C) << int(Qt::AltModifier) << QString();
        QTest::addRow("%s Enter on Close", qPrintable(window))
            << option << window << int(Qt::Key_Return) << int(Qt::NoModifier) << "cmdClose";
        QTest::addRow("%s Space on Close", qPrintable(window))
            << option << window << int(Qt::Key_Space) << int(Qt::NoModifier) << "cmdClose";
    }
    QTest::newRow("frmToasts Esc")
        << "Irish"
        << "frmToasts" << int(Qt::Key_Escape) << int(Qt::NoModifier) << QString();
    // The About window closes with Enter or Esc from anywhere, its licence box included.
    for (const QString& focus : {QString(), QStringLiteral("txtLicense")}) {
        const char* where = focus.isEmpty() ? "" : " in the licence";
        QTest::addRow("frmAbout Esc%s", where)
            << "About"
            << "frmAbout" << int(Qt::Key_Escape) << int(Qt::NoModifier) << focus;
        QTest::addRow("frmAbout Enter%s", where)
            << "About"
            << "frmAbout" << int(Qt::Key_Return) << int(Qt::NoModifier) << focus;
    }
}

void TestSecondaryWindows::keysCloseTheWindow()
{
    QFETCH(QString, option);
    QFETCH(QString, window);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, focus);
    QPointer<QWidget> shown = openAndActivate(option, window);
    QVERIFY2(shown, qPrintable(window));
    if (!focus.isEmpty()) {
        auto* control = shown->findChild<QWidget*>(focus);
        control->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), control);
    }
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : shown.data();
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Closed and unloaded: the next open loads the window anew.
    QTRY_VERIFY(shown.isNull());
}

void TestSecondaryWindows::tabLeavesTheTextBox_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("next"); // empty: any other control of the window
    QTest::newRow("recipe") << "Gin"
                            << "frmDrinks"
                            << "txtHowTo"
                            << "cmdClose";
    QTest::newRow("technique") << "Techniques"
                               << "frmTechniques"
                               << "txtInfo" << QString();
    QTest::newRow("licence") << "About"
                             << "frmAbout"
                             << "txtLicense"
                             << "cmdOK";
}

void TestSecondaryWindows::tabLeavesTheTextBox()
{
    QFETCH(QString, option);
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, next);
    QWidget* shown = openAndActivate(option, window);
    QVERIFY2(shown, qPrintable(window));
    auto* text = shown->findChild<QPlainTextEdit*>(box);
    const QString before = text->toPlainText();
    text->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), text);
    QTest::keyClick(text, Qt::Key_Tab);
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused && focused != text && focused->window() == shown);
    if (!next.isEmpty())
        QCOMPARE(focused, shown->findChild<QWidget*>(next));
    QCOMPARE(text->toPlainText(), before); // no tab typed
}

void TestSecondaryWindows::focusIsInSight_data()
{
    QTest::addColumn<QString>("option"); // empty: the main window
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::newRow("Go") << ""
                        << "frmMain"
                        << "cmdGo";
    QTest::newRow("drinks' Close") << "Gin"
                                   << "frmDrinks"
                                   << "cmdClose";
    QTest::newRow("toasts") << "Irish"
                            << "frmToasts"
                            << "txtToasts";
    QTest::newRow("technique text") << "Techniques"
                                    << "frmTechniques"
                                    << "txtInfo";
    QTest::newRow("techniques' Close") << "Techniques"
                                       << "frmTechniques"
                                       << "cmdClose";
    QTest::newRow("glassware's Close") << "Glassware"
                                       << "frmGlasses"
                                       << "cmdClose";
    QTest::newRow("measurements' Close") << "Measurements"
                                         << "frmMeasurements"
                                         << "cmdClose";
    // The default button, drawn as such with the focus or without it.
    QTest::newRow("About's OK") << "About"
                                << "frmAbout"
                                << "cmdOK";
    QTest::newRow("licence") << "About"
                             << "frmAbout"
                             << "txtLicense";
}

void TestSecondaryWindows::focusIsInSight()
{
    QFETCH(QString, option);
    QFETCH(QString, window);
    QFETCH(QString, control);
    QWidget* shown = option.isEmpty() ? &driver::mainWindow() : openAndActivate(option, window);
    QVERIFY2(shown, qPrintable(window));
    if (option.isEmpty()) {
        shown->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown));
    }
    auto* focused = shown->findChild<QWidget*>(control);
    QVERIFY(focused);
    // Without the focus, then with it, as the Tab key gives it.
    focused->clearFocus();
    QTRY_VERIFY(QApplication::focusWidget() != focused);
    const QImage without = focused->grab().toImage();
    focused->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), focused);
    QVERIFY2(focused->grab().toImage() != without, "the focus does not show");
}

QTEST_MAIN(TestSecondaryWindows)
#include "test_secondary_windows.moc"
