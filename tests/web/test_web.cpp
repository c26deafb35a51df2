#include "app/main_window.h"
#include "app/windows.h"
#include "support/fixture_database.h"
#include "support/main_window_driver.h"
#include "support/message_recorder.h"
#include "support/program_folder.h"
#include "views/license_text.h"
#include "web/links.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>

namespace {

// Receives the addresses handed to the default web browser.
class BrowserCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }
};

} // namespace

// The About window and the web links (the About window's title, size and keys:
// test_secondary_windows).
class TestWeb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void webHelpOpensTheSupportPageInTheDefaultBrowser();
    void webHelpSaysSoWhenNoBrowserStarts();
    void aboutShowsTitleVersionAndLicence();
    void licenceIsTheRepositorysLicence();

private:
    std::unique_ptr<ProgramFolder> program_;
    MessageRecorder boxes_;
};

void TestWeb::initTestCase()
{
    program_ = ProgramFolder::withProgramStarted(fixture::sampleContent());
}

void TestWeb::cleanupTestCase()
{
    program_.reset();
    QVERIFY(boxes_.messages().isEmpty());
}

void TestWeb::webHelpOpensTheSupportPageInTheDefaultBrowser()
{
    BrowserCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    QVERIFY(driver::goTo(QStringLiteral("Web Help")));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(catcher.opened.size(), 1);
    QCOMPARE(catcher.opened.first().toString(QUrl::FullyEncoded),
             QStringLiteral("https://www.orvane.example/~redirectSupport.cfm?prod=Tappolin"));
}

void TestWeb::webHelpSaysSoWhenNoBrowserStarts()
{
    // Offscreen, the desktop has no way to start a web browser.
    QVERIFY(driver::goTo(QStringLiteral("Web Help")));
    QCOMPARE(boxes_.messages().size(), 1);
    const core::Message& message = boxes_.messages().first();
    QCOMPARE(message.prompt,
             QStringLiteral("No web browser could be started to open the page\r\n") +
                 web::supportAddress() +
                 QStringLiteral("\r\n\r\nOpen it in a web browser yourself."));
    QCOMPARE(message.title, QStringLiteral("Orvane Tappolins Duvud"));
    QCOMPARE(message.icon, QMessageBox::Information);
    boxes_.clear();
}

void TestWeb::aboutShowsTitleVersionAndLicence()
{
    QVERIFY(driver::goTo(QStringLiteral("About")));
    QWidget* about = app::windows().about.window();
    QCOMPARE(about->findChild<QLabel*>(QStringLiteral("lblTitle"))->text(),
             QStringLiteral("Orvane Tappolins Duvud"));
    QCOMPARE(about->findChild<QLabel*>(QStringLiteral("lblVersion"))->text(),
             QStringLiteral("Version 1.2.8"));
    QCOMPARE(about->findChild<QLabel*>(QStringLiteral("picIcon"))->pixmap().size(), QSize(32, 32));

    const QString licence = views::licenseText();
    QCOMPARE(about->findChild<QPlainTextEdit*>(QStringLiteral("txtLicense"))->toPlainText(),
             QString(licence).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    const QStringList pieces = licence.split(QStringLiteral("\r\n\r\n"));
    QCOMPARE(pieces.size(), 8);
    QCOMPARE(pieces[0], QStringLiteral("GRANT OF LICENSE"));
    QCOMPARE(pieces[3], QStringLiteral("LIMITED WARRANTY"));
    QCOMPARE(pieces[6], QStringLiteral("OTHER PROVISIONS"));
    for (const QString& piece : pieces)
        QVERIFY2(!piece.isEmpty() && !piece.contains(QLatin1Char('\n')) &&
                     !piece.contains(QLatin1Char('\r')),
                 qPrintable(piece.left(40)));
    QVERIFY(!licence.endsWith(QLatin1Char('\n')));
    QVERIFY(licence.contains(QStringLiteral("Orvane")));
}

void TestWeb::licenceIsTheRepositorysLicence()
{
    QFile file(QStringLiteral(TAPPOLIN_SOURCE_DIR "/LICENSE"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    // Every word of the file after its copyright line, in order: the window shows the
    // LICENSE of this source tree, whatever its line breaks.
    const QString body = QString::fromUtf8(file.readAll()).section(QLatin1Char('\n'), 1);
    QVERIFY(body.contains(QStringLiteral("GRANT OF LICENSE")));
    QCOMPARE(views::licenseText().simplified(), body.simplified());
}

QTEST_MAIN(TestWeb)
#include "test_web.moc"
