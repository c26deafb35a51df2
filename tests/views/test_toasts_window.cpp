#include "app/main_window.h"
#include "app/windows.h"
#include "support/fixture_database.h"
#include "support/main_window_driver.h"
#include "support/message_recorder.h"
#include "support/program_folder.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

const QString kSeparatorBlock =
    QStringLiteral("\r\n\r\n====================================\r\n\r\n");

QPlainTextEdit* toastsBox()
{
    return app::windows().toasts.window()->findChild<QPlainTextEdit*>(QStringLiteral("txtToasts"));
}

QLabel* toastsTitle()
{
    return app::windows().toasts.window()->findChild<QLabel*>(QStringLiteral("lblTitle"));
}

} // namespace

// The toasts window: one text built from every toast of a category, and its resize rule.
class TestToastsWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void textFramesEveryToast_data();
    void textFramesEveryToast();
    void opensWithHeadingAndToasts();
    void resizeFollowsTheOuterSize_data();
    void resizeFollowsTheOuterSize();

private:
    std::unique_ptr<ProgramFolder> program_;
    MessageRecorder boxes_;
};

void TestToastsWindow::init()
{
    program_ = std::make_unique<ProgramFolder>();
    boxes_.clear();
}

void TestToastsWindow::cleanup()
{
    program_.reset();
}

void TestToastsWindow::textFramesEveryToast_data()
{
    QTest::addColumn<QString>("toasts"); // SQL values for Toasts (CatID, Toast)
    QTest::addColumn<QString>("text");
    QTest::newRow("no toasts") << ""
                               << "\r\n";
    QTest::newRow("one toast") << "(1, 'Cheers!')"
                               << QStringLiteral("\r\nCheers!") + kSeparatorBlock;
    QTest::newRow("several, with their own line breaks")
        << "(1, 'One'), (1, 'Two' || char(13, 10) || 'lines'), (2, 'Elsewhere'), (1, 'Three')"
        << QStringLiteral("\r\nOne") + kSeparatorBlock + QStringLiteral("Two\r\nlines") +
               kSeparatorBlock + QStringLiteral("Three") + kSeparatorBlock;
    QTest::newRow("Null toast is an empty entry")
        << "(1, NULL), (1, 'After')"
        << QStringLiteral("\r\n") + kSeparatorBlock + QStringLiteral("After") + kSeparatorBlock;
    QTest::newRow("a lone CR, a lone LF and a paragraph mark are line breaks too")
        << "(1, 'a' || char(13) || 'b' || char(10) || 'c' || char(8233) || 'd')"
        << QStringLiteral("\r\na\r\nb\r\nc\r\nd") + kSeparatorBlock;
}

void TestToastsWindow::textFramesEveryToast()
{
    QFETCH(QString, toasts);
    QFETCH(QString, text);
    program_->writeDatabase(
        fixture::looseSchema() +
        QStringLiteral("INSERT INTO ToastCategories VALUES (1, 'Cheers'), (2, 'Other');") +
        (toasts.isEmpty()
             ? QString()
             : QStringLiteral("INSERT INTO Toasts (CatID, Toast) VALUES %1;").arg(toasts)));
    program_->startProgram();
    QVERIFY(driver::goTo(QStringLiteral("Cheers")));
    // The text box keeps the lines; Qt gives line breaks as single newlines.
    const QString lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QCOMPARE(toastsBox()->toPlainText(), lines);

    // Copied whole, the lines come out with plain line breaks, as they read.
    toastsBox()->setFocus();
    QTest::keyClick(toastsBox(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(toastsBox(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), lines);
}

void TestToastsWindow::opensWithHeadingAndToasts()
{
    program_->writeDatabase(fixture::sampleContent());
    program_->startProgram();
    QVERIFY(driver::goTo(QStringLiteral("Weddings")));
    // Its title, size and icon: test_secondary_windows.
    QCOMPARE(toastsTitle()->text(), QStringLiteral("Weddings"));
    QVERIFY(toastsTitle()->font().bold());
    QCOMPARE(toastsTitle()->font().pointSizeF(), 24.0);
    QCOMPARE(toastsTitle()->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    QVERIFY(toastsBox()->isReadOnly());
    QCOMPARE(toastsBox()->document()->defaultTextOption().alignment() & Qt::AlignHCenter,
             Qt::AlignHCenter);
    QCOMPARE(toastsBox()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(toastsBox()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(toastsBox()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QVERIFY(toastsBox()->toPlainText().contains(QStringLiteral("To laughter.")));
}

void TestToastsWindow::resizeFollowsTheOuterSize_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<int>("titleWidth");
    // Outer size = client + standard frame (8 x 27 pixels); box = outer - (10, 77) pixels.
    QTest::newRow("as designed") << QSize(539, 387) << QSize(537, 337) << 547;
    QTest::newRow("larger") << QSize(800, 600) << QSize(798, 550) << 808;
    QTest::newRow("smaller than the layout") << QSize(1, 20) << QSize(0, 0) << 9;
}

void TestToastsWindow::resizeFollowsTheOuterSize()
{
    QFETCH(QSize, client);
    QFETCH(QSize, box);
    QFETCH(int, titleWidth);
    program_->writeDatabase(fixture::sampleContent());
    program_->startProgram();
    QVERIFY(driver::goTo(QStringLiteral("Weddings")));
    QWidget* window = app::windows().toasts.window();
    window->resize(client);
    QTRY_COMPARE(toastsBox()->size(), box);
    QCOMPARE(toastsTitle()->width(), titleWidth);
    QCOMPARE(toastsBox()->pos(), QPoint(0, 48));
    QCOMPARE(toastsTitle()->pos(), QPoint(0, 8));
}

QTEST_MAIN(TestToastsWindow)
#include "test_toasts_window.moc"
