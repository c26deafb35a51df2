#include "app/main_window.h"
#include "support/fixture_database.h"
#include "support/main_window_driver.h"
#include "support/message_recorder.h"
#include "support/program_folder.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Two drink categories, and a glass whose picture the tests write.
const QString kDrinks = QStringLiteral(R"sql(
INSERT INTO Glasses VALUES (1, 'Cocktail glass', 'cocktail.png');
INSERT INTO DrinkCategories VALUES (1, 'Gin'), (2, 'Odd');
INSERT INTO Drinks VALUES (1, 'Martini', 1, '2 oz (60 ml) gin', 'Stir and strain.'),
                          (2, 'Gimlet', 1, '2 oz (60 ml) gin', 'Shake.'),
                          (7, 'Odd One', 1, 'x', 'y');
INSERT INTO DrinkLookup VALUES (1, 1), (2, 1), (7, 2);
)sql");

// Activates the window as a window manager does when it shows one; false when it does not
// become active.
[[nodiscard]] bool activate(QWidget* window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

QString heading(const QWidget& window)
{
    return window.findChild<QLabel*>(QStringLiteral("lblTitle"))->text();
}

// Everything the window shows: each label's text or picture size, each list's entries and
// current row, each text box's text.
QStringList shown(const QWidget& window)
{
    QStringList state{window.windowTitle()};
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        const QPixmap picture = label->pixmap();
        state << label->objectName() + QLatin1Char('=') +
                     (picture.isNull() ? label->text()
                                       : QStringLiteral("picture %1x%2")
                                             .arg(picture.width())
                                             .arg(picture.height()));
    }
    for (const QListWidget* list : window.findChildren<QListWidget*>()) {
        state << list->objectName() + QStringLiteral(" current=") +
                     QString::number(list->currentRow());
        for (int row = 0; row < list->count(); ++row)
            state << list->objectName() + QLatin1Char('=') + list->item(row)->text();
    }
    for (const QPlainTextEdit* box : window.findChildren<QPlainTextEdit*>())
        state << box->objectName() + QLatin1Char('=') + box->toPlainText();
    return state;
}

// Picks the drink in the drinks window's list; false when the list does not hold it.
[[nodiscard]] bool pick(QWidget& window, const QString& name)
{
    auto* list = window.findChild<QListWidget*>(QStringLiteral("lstDrinks"));
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    list->setCurrentItem(found.first());
    return true;
}

} // namespace

// What the two windows that show a result, drinks and toasts, do alike.
class TestResultWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void newResultShowsAsFresh_data();
    void newResultShowsAsFresh();
    void markupShowsAsTyped_data();
    void markupShowsAsTyped();
    void failedStatementOpensTheWindowEmpty_data();
    void failedStatementOpensTheWindowEmpty();

private:
    std::unique_ptr<ProgramFolder> program_;
    MessageRecorder boxes_;
};

void TestResultWindows::init()
{
    program_ = std::make_unique<ProgramFolder>();
    QVERIFY(program_->writeGlassPicture(QStringLiteral("cocktail.png"), QSize(40, 60)));
    boxes_.clear();
}

void TestResultWindows::cleanup()
{
    program_.reset();
}

void TestResultWindows::newResultShowsAsFresh_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("picked"); // a drink picked in the first result; empty: none
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("focus"); // the control that activation focuses; empty: any
    QTest::addColumn<QString>("windowTitle");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("gone"); // shown for the first result, not for the second
    // The drink area goes back to its designed caption, with no recipe and no picture.
    QTest::newRow("drinks") << fixture::schema() + kDrinks << "Gin"
                            << "Martini"
                            << "Odd"
                            << "frmDrinks"
                            << "lstDrinks"
                            << "Odd Drinks"
                            << "Bourbon"
                            << "Martini";
    QTest::newRow("toasts") << fixture::sampleContent() << "Weddings" << QString() << "Irish"
                            << "frmToasts" << QString() << "Toasts: Irish"
                            << "Irish"
                            << "To love.";
}

void TestResultWindows::newResultShowsAsFresh()
{
    QFETCH(QString, content);
    QFETCH(QString, first);
    QFETCH(QString, picked);
    QFETCH(QString, second);
    QFETCH(QString, window);
    QFETCH(QString, focus);
    QFETCH(QString, windowTitle);
    QFETCH(QString, title);
    QFETCH(QString, gone);
    program_->writeDatabase(content);
    program_->startProgram();
    QVERIFY(driver::goTo(first));
    QWidget* open = driver::openWindow(window);
    QVERIFY(open);
    if (!picked.isEmpty()) {
        QVERIFY(pick(*open, picked));
        QVERIFY(shown(*open).contains(QStringLiteral("imgGlass=picture 40x60")));
    }
    QVERIFY(shown(*open).join(QLatin1Char('\n')).contains(gone));

    QVERIFY(activate(&driver::mainWindow()));
    QVERIFY(driver::goTo(second));
    QVERIFY(activate(open));
    // The focus that activation gives the window looks nothing up.
    QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == open);
    if (!focus.isEmpty())
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QTest::qWait(50); // any look-up the focus set off would have run by now

    QCOMPARE(driver::openWindow(window), open); // the same window, not loaded anew
    QCOMPARE(open->windowTitle(), windowTitle);
    QCOMPARE(heading(*open), title);
    const QStringList reused = shown(*open);
    QVERIFY2(!reused.join(QLatin1Char('\n')).contains(gone),
             qPrintable(reused.join(QLatin1Char('\n'))));

    // Exactly as the window shows the second result when it opens on it.
    open->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!driver::openWindow(window));
    QVERIFY(driver::goTo(second));
    QWidget* fresh = driver::openWindow(window);
    QVERIFY(fresh && activate(fresh));
    QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == fresh);
    QTest::qWait(50);
    QCOMPARE(reused, shown(*fresh));
    QVERIFY(boxes_.messages().isEmpty());
}

void TestResultWindows::markupShowsAsTyped_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("picked"); // the drink picked; empty: none
    QTest::addColumn<QString>("windowTitle");
    QTest::addColumn<QString>("title");
    QTest::newRow("drink name") << fixture::schema() + QStringLiteral(R"sql(
        INSERT INTO DrinkCategories VALUES (1, '<b>Zombie</b>');
        INSERT INTO Drinks VALUES (1, '<i>Zombie</i>', NULL, 'rum', 'Shake.');
        INSERT INTO DrinkLookup VALUES (1, 1);
    )sql") << "frmDrinks"
                                << "<i>Zombie</i>"
                                << "<b>Zombie</b> Drinks"
                                << "<i>Zombie</i>";
    QTest::newRow("toast category") << fixture::schema() + QStringLiteral(R"sql(
        INSERT INTO ToastCategories VALUES (1, '<b>Zombie</b>');
        INSERT INTO Toasts (CatID, Toast) VALUES (1, 'To the living.');
    )sql") << "frmToasts" << QString()
                                    << "Toasts: <b>Zombie</b>"
                                    << "<b>Zombie</b>";
}

void TestResultWindows::markupShowsAsTyped()
{
    QFETCH(QString, content);
    QFETCH(QString, window);
    QFETCH(QString, picked);
    QFETCH(QString, windowTitle);
    QFETCH(QString, title);
    program_->writeDatabase(content);
    program_->startProgram();
    QVERIFY(driver::goTo(QStringLiteral("<b>Zombie</b>")));
    QWidget* open = driver::openWindow(window);
    QVERIFY(open);
    QCOMPARE(open->windowTitle(), windowTitle);
    if (!picked.isEmpty())
        QVERIFY(pick(*open, picked));
    const auto* shownTitle = open->findChild<QLabel*>(QStringLiteral("lblTitle"));
    QCOMPARE(shownTitle->text(), title);
    // Drawn as rich text, the title would be the one word, narrower than its tags.
    QVERIFY2(shownTitle->sizeHint().width() >= shownTitle->fontMetrics().horizontalAdvance(title),
             "the markup was rendered");
}

void TestResultWindows::failedStatementOpensTheWindowEmpty_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("breaking"); // run on the file after start-up; empty: closes
                                           // the program's connection instead
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("windowTitle");
    QTest::addColumn<QString>("title");
    QTest::newRow("drinks, connection closed")
        << fixture::schema() + kDrinks << QString() << "Quick Find"
        << "frmDrinks"
        << "Quick Find Drinks"
        << "Bourbon";
    // Start-up refuses a database without its tables; this one loses Toasts afterwards.
    QTest::newRow("toasts, table gone")
        << fixture::looseSchema() +
               QStringLiteral("INSERT INTO ToastCategories VALUES (1, 'Cheers');")
        << "DROP TABLE Toasts"
        << "Cheers"
        << "frmToasts"
        << "Toasts: Cheers"
        << "Cheers";
}

void TestResultWindows::failedStatementOpensTheWindowEmpty()
{
    QFETCH(QString, content);
    QFETCH(QString, breaking);
    QFETCH(QString, option);
    QFETCH(QString, window);
    QFETCH(QString, windowTitle);
    QFETCH(QString, title);
    program_->writeDatabase(content);
    program_->startProgram();
    if (breaking.isEmpty())
        program_->connection().close();
    else
        fixture::createDatabase(program_->databasePath(), breaking);
    QVERIFY(driver::goTo(option));
    QCOMPARE(boxes_.messages().size(), 1); // the runner's
    QWidget* open = driver::openWindow(window);
    QVERIFY(open);
    QCOMPARE(open->windowTitle(), windowTitle);
    QCOMPARE(heading(*open), title);
    for (const QListWidget* list : open->findChildren<QListWidget*>())
        QCOMPARE(list->count(), 0);
    for (const QPlainTextEdit* box : open->findChildren<QPlainTextEdit*>())
        QVERIFY2(box->toPlainText().isEmpty(), qPrintable(box->objectName()));
}

QTEST_MAIN(TestResultWindows)
#include "test_result_windows.moc"
