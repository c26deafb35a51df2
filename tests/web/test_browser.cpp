#include "app/main_window.h"
#include "support/fixture_database.h"
#include "support/main_window_driver.h"
#include "support/message_recorder.h"
#include "support/program_folder.h"
#include "web/browser_form.h"
#include "web/links.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWebEngineView>

namespace {

// A one-page web server on 127.0.0.1 that counts the pages it serves.
class PageServer : public QTcpServer
{
public:
    int served = 0;

    PageServer()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* client = nextPendingConnection()) {
                connect(client, &QTcpSocket::readyRead, client, [this, client] {
                    if (!client->readAll().startsWith("GET / "))
                        return client->disconnectFromHost(); // favicon and the like
                    ++served;
                    const QByteArray page = "<html><head><title>Tappolin test page</title></head>"
                                            "<body>Cheers</body></html>";
                    client->write(
                        "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n"
                        "Content-Length: " +
                        QByteArray::number(page.size()) + "\r\n\r\n" + page);
                    client->disconnectFromHost();
                });
                connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            }
        });
    }

    QString address() const { return QStringLiteral("http://127.0.0.1:%1/").arg(serverPort()); }
};

// The address the view was sent to, once its load has ended (offline, in failure).
QUrl navigatedAddress(QWebEngineView* view)
{
    QSignalSpy finished(view, &QWebEngineView::loadFinished);
    finished.wait(30000);
    return view->url();
}

QWebEngineView* browser()
{
    return web::frmBrowser().window()->findChild<QWebEngineView*>(QStringLiteral("WebBrowser1"));
}

void closeBrowser()
{
    web::frmBrowser().window()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// The browser window, with its web engine loaded from the browser module.
class TestBrowser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void withoutAnAddressItOpensThePublishersSite();
    void navigatesToTheStoredAddressAndNotAgainWhenShownAgain();
    void resizeFollowsTheOuterSize_data();
    void resizeFollowsTheOuterSize();
    void recommendationsOpenInTheBrowserWindow();

private:
    std::unique_ptr<ProgramFolder> program_;
    MessageRecorder boxes_;
    PageServer server_;
};

void TestBrowser::initTestCase()
{
    QVERIFY(server_.isListening());
    program_ = std::make_unique<ProgramFolder>();
    program_->writeDatabase(fixture::sampleContent());
    program_->startProgram();
}

void TestBrowser::cleanupTestCase()
{
    program_.reset();
    QVERIFY(boxes_.messages().isEmpty());
}

void TestBrowser::withoutAnAddressItOpensThePublishersSite()
{
    web::frmBrowser().show();
    QCOMPARE(web::frmBrowser().window()->windowTitle(), QStringLiteral("Browser"));
    QVERIFY(!web::frmBrowser().window()->windowIcon().isNull());
    QCOMPARE(navigatedAddress(browser()), QUrl(QLatin1String(web::kSiteAddress)));
    closeBrowser();
}

void TestBrowser::navigatesToTheStoredAddressAndNotAgainWhenShownAgain()
{
    web::frmBrowser().setURL(server_.address());
    QVERIFY(!web::frmBrowser().isLoaded()); // storing the address shows nothing
    web::frmBrowser().show();
    QSignalSpy loaded(browser(), &QWebEngineView::loadFinished);
    QVERIFY(loaded.wait(30000));
    QCOMPARE(loaded.first().first().toBool(), true);
    QCOMPARE(browser()->title(), QStringLiteral("Tappolin test page"));
    QCOMPARE(server_.served, 1);

    QWidget* window = web::frmBrowser().window();
    web::frmBrowser().setURL(QStringLiteral("http://127.0.0.1:1/elsewhere"));
    web::frmBrowser().show();
    QTest::qWait(300);
    QCOMPARE(web::frmBrowser().window(), window);
    QCOMPARE(browser()->url(), QUrl(server_.address()));
    QCOMPARE(server_.served, 1);
    closeBrowser();
}

void TestBrowser::resizeFollowsTheOuterSize_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QSize>("view");
    // Outer size = client + standard frame (120 x 405 twips); view = outer - (200 x 450).
    QTest::newRow("as designed") << QSize(670, 410) << QSize(665, 407);
    QTest::newRow("larger") << QSize(1000, 700) << QSize(995, 697);
    QTest::newRow("smaller than the frame") << QSize(2, 1) << QSize(0, 0);
}

void TestBrowser::resizeFollowsTheOuterSize()
{
    QFETCH(QSize, client);
    QFETCH(QSize, view);
    web::frmBrowser().setURL(server_.address());
    web::frmBrowser().show();
    web::frmBrowser().window()->resize(client);
    QTRY_COMPARE(browser()->size(), view);
    QCOMPARE(browser()->pos(), QPoint(0, 0));
    closeBrowser();
}

void TestBrowser::recommendationsOpenInTheBrowserWindow()
{
    QVERIFY(driver::goTo(QStringLiteral("Tappolin Recommends")));
    QVERIFY(web::frmBrowser().isLoaded());
    QCOMPARE(navigatedAddress(browser()), QUrl(web::recommendationsAddress()));
    closeBrowser();
}

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    TestBrowser test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_browser.moc"
