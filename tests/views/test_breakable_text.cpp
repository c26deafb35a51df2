#include "views/breakable_text.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>

namespace {

constexpr QChar kZeroWidthSpace(0x200B);

// The longest run of characters without a space or a zero-width space.
qsizetype longestRun(const QString& text)
{
    qsizetype longest = 0;
    qsizetype run = 0;
    for (const QChar character : text) {
        run = character.isSpace() || character == kZeroWidthSpace ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

} // namespace

// Long unbroken texts get invisible break opportunities for display, and nothing else: what
// the user copies is the stored text.
class TestBreakableText : public QObject
{
    Q_OBJECT

private slots:
    void sameTextWithBreaks_data();
    void sameTextWithBreaks();
    void copiedAsStored_data();
    void copiedAsStored();
    void scrollRangeCountsEveryLine();
};

void TestBreakableText::sameTextWithBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("changed");

    QTest::newRow("ordinary prose")
        << QStringLiteral("Shake with ice and strain. ").repeated(500) << false;
    QTest::newRow("a 64-character word") << QString(64, QLatin1Char('w')) << false;
    QTest::newRow("a 65-character word") << QString(65, QLatin1Char('w')) << true;
    QTest::newRow("one unbroken note") << QString(qsizetype{64} * 1024, QLatin1Char('n')) << true;
    QTest::newRow("lines of long words")
        << (QString(100, QLatin1Char('a')) + QStringLiteral("\r\n")).repeated(50) << true;
    // Neither a surrogate pair, nor a letter and its accent, nor a joined emoji is split.
    QTest::newRow("emoji") << QStringLiteral("🍂").repeated(1000) << true;
    QTest::newRow("combining accents") << QStringLiteral("e\u0301").repeated(1000) << true;
    QTest::newRow("joined emoji") << QStringLiteral("👩‍👩‍👧").repeated(300) << true;
    QTest::newRow("skin tones") << QStringLiteral("👍🏽").repeated(300) << true;
}

void TestBreakableText::sameTextWithBreaks()
{
    QFETCH(QString, text);
    QFETCH(bool, changed);
    const QString shown = views::withBreakOpportunities(text);
    QCOMPARE(shown != text, changed);
    QCOMPARE(QString(shown).remove(kZeroWidthSpace), text);
    QVERIFY(longestRun(shown) <= 72); // a cluster may run a few units past the mark
    for (qsizetype i = shown.indexOf(kZeroWidthSpace); i > 0;
         i = shown.indexOf(kZeroWidthSpace, i + 1)) {
        QVERIFY2(i + 1 < shown.size(), "a break at the very end");
        const QChar after = shown.at(i + 1);
        QVERIFY(!after.isLowSurrogate());
        QVERIFY(after.category() != QChar::Mark_NonSpacing);
        QVERIFY(after.unicode() != 0x200D && shown.at(i - 1).unicode() != 0x200D);
        QVERIFY(!(after.isHighSurrogate() &&
                  QChar::category(QChar::surrogateToUcs4(after, shown.at(i + 2))) ==
                      QChar::Symbol_Modifier));
    }
}

void TestBreakableText::copiedAsStored_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("a long link in a note") << QStringLiteral("See https://example.org/") +
                                                  QString(200, QLatin1Char('x')) +
                                                  QStringLiteral(" for more.");
    QTest::newRow("an unbroken toast on two lines")
        << QString(500, QLatin1Char('t')) + QLatin1Char('\n') + QString(70, QLatin1Char('u'));
}

void TestBreakableText::copiedAsStored()
{
    QFETCH(QString, text);
    views::BreakableTextBox box(nullptr);
    box.showText(text);
    QVERIFY(box.toPlainText().contains(kZeroWidthSpace)); // shown with breaks
    box.selectAll();
    box.copy();
    QCOMPARE(QApplication::clipboard()->text(), text);
}

void TestBreakableText::scrollRangeCountsEveryLine()
{
    // Paragraphs of four short lines, beside the same lines one paragraph each, whose count Qt
    // knows without laying anything out: the two scroll ranges must agree once the box is idle.
    const QString line = QStringLiteral("Here's to you");
    const auto paragraphs = [&line](int count) {
        return QStringList(count, QStringList(4, line).join(QChar::LineSeparator))
            .join(QLatin1Char('\n'));
    };
    const auto lines = [&line](int count) {
        return QStringList(count, line).join(QLatin1Char('\n'));
    };
    views::BreakableTextBox box(nullptr);
    QPlainTextEdit reference;
    for (QPlainTextEdit* each : {static_cast<QPlainTextEdit*>(&box), &reference}) {
        each->resize(300, 200);
        each->show();
    }
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.showText(paragraphs(500));
    reference.setPlainText(lines(2000));
    QTRY_COMPARE(box.verticalScrollBar()->maximum(), reference.verticalScrollBar()->maximum());

    // A new width lays the text out anew; so does a new text.
    box.resize(250, 200);
    reference.resize(250, 200);
    QTRY_COMPARE(box.verticalScrollBar()->maximum(), reference.verticalScrollBar()->maximum());
    box.showText(paragraphs(300));
    reference.setPlainText(lines(1200));
    QTRY_COMPARE(box.verticalScrollBar()->maximum(), reference.verticalScrollBar()->maximum());
}

QTEST_MAIN(TestBreakableText)
#include "test_breakable_text.moc"
