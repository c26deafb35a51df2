#include "support/fixture_database.h"
#include "support/main_window_driver.h"
#include "support/message_recorder.h"
#include "support/program_folder.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTest>

namespace {

QString withoutMnemonic(QString text)
{
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// What of a label's text its rectangle cannot show. A wrapped text needs whole lines; a
// single line needs room for its letters, since large headings fill their line boxes with
// empty leading that may be cut.
QString labelFault(const QLabel& label)
{
    if (label.text().isEmpty() || label.textFormat() == Qt::RichText)
        return {};
    const QRect room = label.contentsRect();
    const QFontMetrics metrics(label.font());
    QSize needed;
    if (label.wordWrap()) {
        needed = metrics.boundingRect(room, int(label.alignment()) | Qt::TextWordWrap, label.text())
                     .size();
    } else {
        needed = {metrics.horizontalAdvance(label.text()),
                  metrics.tightBoundingRect(label.text()).height()};
    }
    if (needed.width() > room.width() || needed.height() > room.height())
        return QStringLiteral("needs %1x%2, has %3x%4")
            .arg(needed.width())
            .arg(needed.height())
            .arg(room.width())
            .arg(room.height());
    return {};
}

QString buttonFault(const QPushButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    const int margins = 2 * button.style()->pixelMetric(QStyle::PM_ButtonMargin, &option, &button);
    const QFontMetrics metrics(button.font());
    const int needed = metrics.horizontalAdvance(withoutMnemonic(button.text())) + margins;
    if (needed > button.width() || metrics.height() > button.height())
        return QStringLiteral("needs %1 wide, has %2").arg(needed).arg(button.width());
    return {};
}

QStringList tabFaults(const QTabBar& tabs)
{
    QStringList faults;
    const QFontMetrics metrics(tabs.font());
    for (int index = 0; index < tabs.count(); ++index) {
        const QRect tab = tabs.tabRect(index);
        const int needed = metrics.horizontalAdvance(withoutMnemonic(tabs.tabText(index)));
        if (tab.right() >= tabs.width() || needed > tab.width())
            faults << QStringLiteral("tab \"%1\": needs %2 wide, has %3 (of %4)")
                          .arg(tabs.tabText(index))
                          .arg(needed)
                          .arg(tab.width())
                          .arg(tabs.width() - tab.left());
    }
    return faults;
}

} // namespace

// Every caption, label and tab of the program's windows fits the rectangle it was designed
// for, in the face the windows are laid out in.
class TestCaptionsFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyTextFits_data();
    void everyTextFits();

private:
    std::unique_ptr<ProgramFolder> program_;
    MessageRecorder boxes_;
};

void TestCaptionsFit::initTestCase()
{
    program_ = ProgramFolder::withProgramStarted(fixture::sampleContent());
}

void TestCaptionsFit::cleanupTestCase()
{
    program_.reset();
    QVERIFY(boxes_.messages().isEmpty());
}

void TestCaptionsFit::everyTextFits_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << QString() << "frmMain";
    QTest::newRow("drinks") << "Quick Find"
                            << "frmDrinks";
    QTest::newRow("toasts") << "Weddings"
                            << "frmToasts";
    QTest::newRow("techniques") << "Techniques"
                                << "frmTechniques";
    QTest::newRow("glassware") << "Glassware"
                               << "frmGlasses";
    QTest::newRow("measurements") << "Measurements"
                                  << "frmMeasurements";
    QTest::newRow("about") << "About"
                           << "frmAbout";
}

void TestCaptionsFit::everyTextFits()
{
    QFETCH(QString, option);
    QFETCH(QString, window);
    if (!option.isEmpty())
        QVERIFY(driver::goTo(option));
    QWidget* shown = driver::openWindow(window);
    QVERIFY2(shown, qPrintable(window));
    // The window's own face, the one its layout was drawn in, is the one in use.
    QCOMPARE(QFontInfo(shown->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(shown->font().pointSizeF(), 8.0);
    QStringList faults;
    for (const QLabel* label : shown->findChildren<QLabel*>()) {
        if (const QString fault = labelFault(*label); !fault.isEmpty())
            faults
                << QStringLiteral("%1 \"%2\": %3").arg(label->objectName(), label->text(), fault);
    }
    for (const QPushButton* button : shown->findChildren<QPushButton*>()) {
        if (const QString fault = buttonFault(*button); !fault.isEmpty())
            faults
                << QStringLiteral("%1 \"%2\": %3").arg(button->objectName(), button->text(), fault);
    }
    for (const QTabBar* tabs : shown->findChildren<QTabBar*>())
        faults << tabFaults(*tabs);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
}

QTEST_MAIN(TestCaptionsFit)
#include "test_captions_fit.moc"
