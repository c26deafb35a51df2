#include "app/main_window.h"
#include "app/windows.h"
#include "support/fixture_database.h"
#include "support/main_window_driver.h"
#include "support/message_recorder.h"
#include "support/program_folder.h"
#include "views/glassware_text.h"
#include "views/technique_texts.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QtMath>

namespace {

void closeAndUnload(QWidget* window)
{
    window->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTabWidget* tabs()
{
    return app::windows().techniques.window()->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
}

// A picture shown with every pixel its screen has, at the size the window lays out.
void checkPictureFits(QLabel* label, QSize size)
{
    const QPixmap picture = label->pixmap();
    QCOMPARE(picture.deviceIndependentSize(), QSizeF(size));
    QCOMPARE(picture.devicePixelRatio(), label->devicePixelRatioF());
}

// Where a picture's first row that passes the test lies in the window, in layout pixels.
template <typename RowTest> int firstRowInWindow(const QLabel* label, RowTest passes)
{
    const QImage picture = label->pixmap().toImage();
    for (int y = 0; y < picture.height(); ++y) {
        if (passes(picture, y))
            return label->y() + qFloor(y / picture.devicePixelRatio());
    }
    return -1;
}

bool hasInk(const QImage& picture, int y)
{
    for (int x = 0; x < picture.width(); ++x)
        if (qGray(picture.pixel(x, y)) < 128)
            return true;
    return false;
}

// A rule: a long unbroken run of non-white pixels, which no lettering makes.
bool hasRule(const QImage& picture, int y)
{
    int run = 0;
    for (int x = 0; x < picture.width(); ++x) {
        run = qGray(picture.pixel(x, y)) < 250 ? run + 1 : 0;
        if (run > picture.width() * 2 / 3)
            return true;
    }
    return false;
}

QString shownTechnique()
{
    return app::windows()
        .techniques.window()
        ->findChild<QPlainTextEdit*>(QStringLiteral("txtInfo"))
        ->toPlainText();
}

} // namespace

// The techniques, glassware and measurements windows (their title, size and icon:
// test_secondary_windows).
class TestReferenceWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void techniqueTextsKeepTheirStructure_data();
    void techniqueTextsKeepTheirStructure();
    void techniquesOpenOnTheFirstTabEveryTime();
    void glasswareChart();
    void measurementsChart();

private:
    std::unique_ptr<ProgramFolder> program_;
    MessageRecorder boxes_;
};

void TestReferenceWindows::initTestCase()
{
    program_ = ProgramFolder::withProgramStarted(fixture::sampleContent());
}

void TestReferenceWindows::cleanupTestCase()
{
    program_.reset();
    QVERIFY(boxes_.messages().isEmpty());
}

void TestReferenceWindows::techniqueTextsKeepTheirStructure_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("firstSentence");
    QTest::addColumn<int>("paragraphs");
    QTest::newRow("0") << 0 << " Chill a Glass "
                       << "Always chill before you fill." << 3;
    QTest::newRow("1") << 1 << " Frost a Glass "
                       << "There are two types of \"frosted\" glass." << 3;
    QTest::newRow("2") << 2 << " Muddle "
                       << "Muddling is a simple mashing technique for smoothly grinding herbs such "
                          "as mint in the bottom of a glass."
                       << 1;
    QTest::newRow("3")
        << 3 << " To Stir or Not to Stir "
        << "Pitchers of cocktails need at least 10 seconds of stirring to mix properly." << 1;
    QTest::newRow("4")
        << 4 << " When to Shake "
        << "Shake any drink made with juices, sugar, or cream, or use an electric blender." << 1;
    QTest::newRow("5") << 5 << " Pouring "
                       << "Pour drinks as soon as you make them or they will wilt." << 2;
    QTest::newRow("6") << 6 << " Floating Liqueurs "
                       << "Creating a rainbow effect in a glass with different colored cordials "
                          "requires a special pouring technique."
                       << 1;
}

void TestReferenceWindows::techniqueTextsKeepTheirStructure()
{
    QFETCH(int, index);
    QFETCH(QString, caption);
    QFETCH(QString, firstSentence);
    QFETCH(int, paragraphs);
    const QString text = views::techniqueText(index);
    QCOMPARE(views::techniqueCaption(index), caption);
    QVERIFY(text.startsWith(firstSentence + QLatin1Char(' ')));
    QCOMPARE(text.split(QStringLiteral("\r\n\r\n")).size(), paragraphs);
    QVERIFY(!text.startsWith(QStringLiteral("\r\n")) && !text.endsWith(QStringLiteral("\n")));
    QCOMPARE(text.endsWith(QLatin1Char(' ')), index == 6); // only the last text ends with a space
    QVERIFY(!text.contains(QStringLiteral("\r\n\r\n\r\n")));
    QCOMPARE(text.count(QLatin1Char('\r')), text.count(QLatin1Char('\n'))); // every break is CR LF
    // Single spaces between pieces; two only where a numbered line is indented.
    QCOMPARE(text.count(QStringLiteral("  ")), text.count(QStringLiteral("\n  ")));
    QVERIFY(!text.contains(QStringLiteral(" \r\n"))); // no line ends with a space
    QCOMPARE(text.contains(QStringLiteral("\r\n ")),
             index == 0); // only numbered lines are indented

    if (index == 0) {
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 7);
        QVERIFY(lines[1].isEmpty() && lines[5].isEmpty());
        for (int number = 1; number <= 3; ++number)
            QVERIFY(lines[1 + number].startsWith(QStringLiteral("  %1. ").arg(number)));
    }
}

void TestReferenceWindows::techniquesOpenOnTheFirstTabEveryTime()
{
    QVERIFY(driver::goTo(QStringLiteral("Techniques")));
    QWidget* window = app::windows().techniques.window();
    QCOMPARE(tabs()->count(), 7);
    QCOMPARE(tabs()->tabText(3), QStringLiteral(" To Stir or Not to Stir "));
    QCOMPARE(tabs()->currentIndex(), 0);
    QCOMPARE(
        shownTechnique(),
        QString(views::techniqueText(0)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    auto* box = window->findChild<QPlainTextEdit*>(QStringLiteral("txtInfo"));
    QVERIFY(box->isReadOnly());
    QCOMPARE(box->focusPolicy(), Qt::ClickFocus);
    QVERIFY(box->geometry().top() > tabs()->tabBar()->geometry().bottom()); // over the page area

    // Switching replaces the whole text; Go on the open window changes nothing.
    tabs()->setCurrentIndex(6);
    QCOMPARE(shownTechnique(), views::techniqueText(6));
    QVERIFY(driver::goTo(QStringLiteral("Techniques")));
    QCOMPARE(app::windows().techniques.window(), window);
    QCOMPARE(tabs()->currentIndex(), 6);

    closeAndUnload(window);
    QVERIFY(!app::windows().techniques.isLoaded());
    QVERIFY(driver::goTo(QStringLiteral("Techniques")));
    QCOMPARE(tabs()->currentIndex(), 0);
    QVERIFY(shownTechnique().startsWith(QStringLiteral("Always chill before you fill.")));
    closeAndUnload(app::windows().techniques.window());
}

void TestReferenceWindows::glasswareChart()
{
    const QString paragraph = views::glasswareParagraph();
    QCOMPARE(paragraph.size(), 402);
    QVERIFY(
        paragraph.startsWith(QStringLiteral("The best glasses should be thin-lipped, transparent, "
                                            "and sound off in high registers when \"pinged\". ")));
    QVERIFY(!paragraph.contains(QLatin1Char('\n')));

    QVERIFY(driver::goTo(QStringLiteral("Glassware")));
    QWidget* window = app::windows().glasses.window();
    QVERIFY(
        !(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    auto* text = window->findChild<QLabel*>(QStringLiteral("Label2"));
    QCOMPARE(text->text(), paragraph);
    auto* stemware = window->findChild<QLabel*>(QStringLiteral("Image1"));
    auto* tumblers = window->findChild<QLabel*>(QStringLiteral("Image2"));
    checkPictureFits(stemware, QSize(430, 413));
    checkPictureFits(tumblers, QSize(430, 419));
    if (QTest::currentTestFailed())
        return;

    // The paragraph's label reaches under Close, but its text wraps short of the button and
    // still fits the label's height.
    const QRect textArea = text->contentsRect().translated(text->pos());
    QVERIFY2(textArea.right() < window->findChild<QPushButton*>(QStringLiteral("cmdClose"))->x(),
             qPrintable(QString::number(textArea.right())));
    const QRect needed =
        text->fontMetrics().boundingRect(text->contentsRect(), Qt::TextWordWrap, paragraph);
    QVERIFY2(needed.height() <= text->contentsRect().height(),
             qPrintable(QString::number(needed.height())));

    // The two sheets' headings and rules line up across the window, below the paragraph
    // that covers the top of the right-hand sheet.
    const int stemwareHeading = firstRowInWindow(stemware, hasInk);
    const int tumblersHeading = firstRowInWindow(tumblers, [&](const QImage& picture, int y) {
        return tumblers->y() + y / picture.devicePixelRatio() > text->geometry().bottom() &&
               hasInk(picture, y);
    });
    QVERIFY2(qAbs(stemwareHeading - tumblersHeading) <= 1,
             qPrintable(QStringLiteral("%1 %2").arg(stemwareHeading).arg(tumblersHeading)));
    QCOMPARE(firstRowInWindow(tumblers, hasRule), firstRowInWindow(stemware, hasRule));
    QVERIFY(firstRowInWindow(stemware, hasRule) > stemwareHeading);
    // Front to back: Close, the paragraph, the right picture, the title, the left picture.
    QStringList backToFront;
    for (QObject* child : window->children())
        if (auto* control = qobject_cast<QWidget*>(child))
            backToFront << control->objectName();
    QCOMPARE(backToFront, QStringList({"Image1", "Label1", "Image2", "Label2", "cmdClose"}));

    // Both charts can be open at once.
    QVERIFY(driver::goTo(QStringLiteral("Measurements")));
    QVERIFY(app::windows().glasses.isLoaded() && app::windows().measurements.isLoaded());
    closeAndUnload(window);
    QVERIFY(!app::windows().glasses.isLoaded());
    closeAndUnload(app::windows().measurements.window());
}

void TestReferenceWindows::measurementsChart()
{
    QVERIFY(driver::goTo(QStringLiteral("Measurements")));
    QWidget* window = app::windows().measurements.window();
    auto* chart = window->findChild<QLabel*>(QStringLiteral("Image1"));
    checkPictureFits(chart, QSize(539, 421));
    if (QTest::currentTestFailed())
        return;
    // Made larger, it keeps its controls where they were.
    window->resize(1200, 900);
    QCOMPARE(chart->geometry(), QRect(8, 56, 539, 421));
    QCOMPARE(window->findChild<QPushButton*>(QStringLiteral("cmdClose"))->geometry(),
             QRect(456, 8, 81, 25));
    closeAndUnload(window);
}

QTEST_MAIN(TestReferenceWindows)
#include "test_reference_windows.moc"
