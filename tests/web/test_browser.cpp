#include "app/main_window.h"
#include "app/windows.h"
#include "core/single_window.h"
#include "support/fixture_database.h"
#include "support/main_window_driver.h"
#include "support/message_recorder.h"
#include "support/program_folder.h"
#include "web/browser/browser_channel.h"
#include "web/browser/browser_window.h"
#include "web/browser/engine_access.h"
#include "web/browser_form.h"
#include "web/links.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

namespace {

constexpr int kPageTimeout = 60000; // the web engine starts slowly on a busy machine

// A one-page web server on 127.0.0.1 that counts the pages it serves.
class PageServer : public QTcpServer
{
public:
    int served = 0;

    explicit PageServer(quint16 port = 0)
    {
        listen(QHostAddress::LocalHost, port);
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

// An address on 127.0.0.1 where nothing listens.
quint16 unusedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

QWebEngineView* viewOf(QWidget* window)
{
    return window->findChild<QWebEngineView*>(QStringLiteral("WebBrowser1"));
}

QString browserProgram()
{
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("tappolin-browser"));
}

// Waits until the browser process has reported a finished page.
bool waitForPage(web::BrowserProcess& window)
{
    QSignalSpy loaded(&window, &web::BrowserProcess::pageLoaded);
    return loaded.wait(kPageTimeout);
}

} // namespace

// The browser window: its own code (run here in the test's process), and the window in the
// process of its own where the program shows it.
class TestBrowser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowOpensTheAddressAndTheTitleArrives();
    void resizeFollowsTheOuterSize_data();
    void resizeFollowsTheOuterSize();
    void unreachablePageIsTheProgramsOwnWithRetry();
    void retryShowsThatItIsTrying();
    void keysCloseTheWindow_data();
    void keysCloseTheWindow();
    void windowOpensCentredOnItsOwner_data();
    void windowOpensCentredOnItsOwner();
    void engineRefusal_data();
    void engineRefusal();
    void refusedWindowSaysWhyAndLoadsNothing();
    void withoutAnAddressItOpensThePublishersSite();
    void recommendationsOpenInTheBrowserWindow();
    void showingTheOpenWindowAgainDoesNotReload();
    void closeClosesTheWindowAndItsProcess();
    void browserEndsWhenTheProgramHasGone();
    void programEndsWhenTheBrowserIsTheLastWindowToClose();

private:
    std::unique_ptr<ProgramFolder> program_;
    MessageRecorder boxes_;
    PageServer server_;
    core::SingleWindow<web::BrowserWindow> form_;
};

void TestBrowser::initTestCase()
{
    QVERIFY(server_.isListening());
    program_ = ProgramFolder::withProgramStarted(fixture::sampleContent());
}

void TestBrowser::cleanupTestCase()
{
    program_.reset();
    QVERIFY(boxes_.messages().isEmpty());
}

void TestBrowser::windowOpensTheAddressAndTheTitleArrives()
{
    web::BrowserWindow& window = form_.show(server_.address(), QString());
    QSignalSpy loaded(&window, &web::BrowserWindow::pageLoaded);
    QVERIFY(loaded.wait(kPageTimeout));
    QCOMPARE(loaded.first(), QVariantList({true, QStringLiteral("Tappolin test page")}));
    QCOMPARE(viewOf(&window)->url(), QUrl(server_.address()));
    QCOMPARE(window.windowTitle(), QStringLiteral("Browser"));
    // The main window's icon, which the application hands every window.
    QVERIFY(!window.windowIcon().isNull());
    QCOMPARE(window.windowIcon().cacheKey(), QGuiApplication::windowIcon().cacheKey());
    window.close();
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
    web::BrowserWindow& window = form_.show(server_.address(), QString());
    window.resize(client);
    QTRY_COMPARE(viewOf(&window)->size(), view);
    QCOMPARE(viewOf(&window)->pos(), QPoint(0, 0));
    window.close();
}

void TestBrowser::unreachablePageIsTheProgramsOwnWithRetry()
{
    const quint16 port = unusedPort();
    const QUrl address(QStringLiteral("http://127.0.0.1:%1/").arg(port));
    web::BrowserWindow& window = form_.show(address.toString(), QString());
    QWebEngineView* view = viewOf(&window);
    QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("Page not loaded"), kPageTimeout);
    QCOMPARE(view->url(), address); // the address stays readable
    QString text;
    view->page()->toPlainText([&text](const QString& shown) { text = shown; });
    QTRY_VERIFY(!text.isEmpty());
    QVERIFY2(text.contains(QStringLiteral("The page could not be loaded")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Retry")), qPrintable(text));

    // Once the page can be reached, Retry shows it.
    PageServer late(port);
    QVERIFY(late.isListening());
    view->page()->runJavaScript(QStringLiteral("document.getElementById('retry').click()"));
    QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("Tappolin test page"), kPageTimeout);
    QCOMPARE(late.served, 1);
    window.close();
}

void TestBrowser::retryShowsThatItIsTrying()
{
    const QUrl address(QStringLiteral("http://127.0.0.1:%1/").arg(unusedPort()));
    web::BrowserWindow& window = form_.show(address.toString(), QString());
    QWebEngineView* view = viewOf(&window);
    QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("Page not loaded"), kPageTimeout);
    QString text;
    const auto readText = [&] {
        text.clear();
        view->page()->toPlainText([&text](const QString& shown) { text = shown; });
        return QTest::qWaitFor([&text] { return !text.isEmpty(); }, kPageTimeout);
    };
    QVERIFY(readText());
    QVERIFY2(!text.contains(QStringLiteral("Tried again")), qPrintable(text));

    // The click itself changes the button, before the engine leaves the page.
    QVariant button;
    view->page()->runJavaScript(QStringLiteral("var retry = document.getElementById('retry');"
                                               "retry.click(); retry.textContent"),
                                [&button](const QVariant& result) { button = result; });
    QTRY_VERIFY_WITH_TIMEOUT(button.isValid(), kPageTimeout);
    QCOMPARE(button.toString(), QStringLiteral("Trying\u2026"));

    // Still unreachable: the page comes back saying that it tried.
    QTRY_VERIFY_WITH_TIMEOUT(readText() && text.contains(QStringLiteral("Tried again at")),
                             kPageTimeout);
    QVERIFY2(text.contains(QStringLiteral("still not reachable")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Retry")), qPrintable(text));
    window.close();
}

void TestBrowser::keysCloseTheWindow_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::newRow("Esc") << QKeyCombination(Qt::Key_Escape);
    QTest::newRow("Ctrl+W") << QKeyCombination(Qt::ControlModifier, Qt::Key_W);
}

void TestBrowser::keysCloseTheWindow()
{
    // Pressed while the page has the focus, as it has once it is loaded.
    QFETCH(QKeyCombination, key);
    web::BrowserWindow& window = form_.show(server_.address(), QString());
    QSignalSpy loaded(&window, &web::BrowserWindow::pageLoaded);
    QVERIFY(loaded.wait(kPageTimeout));
    QWebEngineView* view = viewOf(&window);
    QVERIFY(view->focusProxy());
    QApplication::setActiveWindow(&window);
    view->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(view->focusProxy(), key.key(), key.keyboardModifiers());
    QTRY_VERIFY(!form_.isLoaded());
}

void TestBrowser::windowOpensCentredOnItsOwner_data()
{
    QTest::addColumn<QPoint>("ownerCentre");
    QTest::addColumn<bool>("centred");
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    QTest::newRow("owner in the middle") << room.center() << true;
    // Centred there, the window would stick out of the screen: it stays inside.
    QTest::newRow("owner in the top left corner") << room.topLeft() + QPoint(60, 40) << false;
}

void TestBrowser::windowOpensCentredOnItsOwner()
{
    QFETCH(QPoint, ownerCentre);
    QFETCH(bool, centred);
    QRect ownerFrame(0, 0, 160, 120);
    ownerFrame.moveCenter(ownerCentre);
    web::BrowserWindow& window = form_.show(server_.address(), QString(), ownerFrame);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    // Once the window manager has framed it, the whole window is where it belongs.
    if (centred) {
        QTRY_VERIFY2((window.frameGeometry().center() - ownerCentre).manhattanLength() <= 2,
                     qPrintable(QStringLiteral("frame at %1,%2 %3x%4")
                                    .arg(window.frameGeometry().x())
                                    .arg(window.frameGeometry().y())
                                    .arg(window.frameGeometry().width())
                                    .arg(window.frameGeometry().height())));
    } else {
        QTRY_COMPARE(window.frameGeometry().topLeft(), room.topLeft());
    }
    QVERIFY(room.contains(window.frameGeometry()));
    window.close();
}

void TestBrowser::engineRefusal_data()
{
    QTest::addColumn<uint>("user");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("refused");
    QTest::newRow("ordinary user") << 1000u << QString() << QString() << false;
    QTest::newRow("administrator") << 0u << QString() << QString() << true;
    QTest::newRow("administrator, sandbox turned off") << 0u << "QTWEBENGINE_DISABLE_SANDBOX"
                                                       << "1" << false;
    QTest::newRow("administrator, sandbox variable not 1") << 0u << "QTWEBENGINE_DISABLE_SANDBOX"
                                                           << "0" << true;
    QTest::newRow("administrator, engine flag --no-sandbox")
        << 0u << "QTWEBENGINE_CHROMIUM_FLAGS"
        << "--disable-gpu --no-sandbox" << false;
    QTest::newRow("administrator, other engine flags") << 0u << "QTWEBENGINE_CHROMIUM_FLAGS"
                                                       << "--disable-gpu --no-sandboxes" << true;
}

void TestBrowser::engineRefusal()
{
    QFETCH(uint, user);
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(bool, refused);
    QProcessEnvironment environment;
    if (!variable.isEmpty())
        environment.insert(variable, value);
    const QString refusal = web::engineRefusal(user, environment);
    QCOMPARE(!refusal.isEmpty(), refused);
    if (refused)
        QVERIFY(refusal.contains(QStringLiteral("administrator account")) &&
                refusal.contains(QStringLiteral("as an ordinary user")));
}

void TestBrowser::refusedWindowSaysWhyAndLoadsNothing()
{
    const int servedBefore = server_.served;
    const QString refusal = web::engineRefusal(0, QProcessEnvironment());
    web::BrowserWindow& window = form_.show(server_.address(), refusal);
    QCOMPARE(window.windowTitle(), QStringLiteral("Browser"));
    QVERIFY(!viewOf(&window));
    const auto* notice = window.findChild<QLabel*>(QStringLiteral("lblNoWebPages"));
    QVERIFY(notice && notice->isVisible());
    QCOMPARE(notice->text(), refusal);
    window.resize(QSize(800, 500));
    QTRY_COMPARE(notice->size(), QSize(795, 497));
    QTest::qWait(500);
    QCOMPARE(server_.served, servedBefore);
    window.close();
}

void TestBrowser::withoutAnAddressItOpensThePublishersSite()
{
    web::BrowserProcess& window = web::browserWindow().show(QString());
    QTRY_COMPARE_WITH_TIMEOUT(window.address(), QLatin1String(web::kSiteAddress), kPageTimeout);
    window.close();
    QTRY_VERIFY_WITH_TIMEOUT(!web::browserWindow().isLoaded(), kPageTimeout);
}

void TestBrowser::recommendationsOpenInTheBrowserWindow()
{
    QVERIFY(driver::goTo(QStringLiteral("Tappolin Recommends")));
    QVERIFY(web::browserWindow().isLoaded());
    web::BrowserProcess& window = *web::browserWindow().window();
    // The publisher's site cannot be reached from here: the program's own page says so.
    QTRY_COMPARE_WITH_TIMEOUT(window.title(), QStringLiteral("Page not loaded"), kPageTimeout);
    QCOMPARE(window.address(), web::recommendationsAddress());
    window.close();
    QTRY_VERIFY_WITH_TIMEOUT(!web::browserWindow().isLoaded(), kPageTimeout);
}

void TestBrowser::showingTheOpenWindowAgainDoesNotReload()
{
    const int servedBefore = server_.served;
    web::BrowserProcess& window = web::browserWindow().show(server_.address());
    QVERIFY(waitForPage(window));
    QCOMPARE(window.title(), QStringLiteral("Tappolin test page"));
    QCOMPARE(window.address(), server_.address());
    QCOMPARE(server_.served, servedBefore + 1);

    QCOMPARE(&web::browserWindow().show(QStringLiteral("http://127.0.0.1:1/elsewhere")), &window);
    QSignalSpy moved(&window, &web::BrowserProcess::addressChanged);
    QVERIFY(!moved.wait(1000));
    QCOMPARE(window.address(), server_.address());
    QCOMPARE(server_.served, servedBefore + 1);
    window.close();
    QTRY_VERIFY_WITH_TIMEOUT(!web::browserWindow().isLoaded(), kPageTimeout);
}

void TestBrowser::closeClosesTheWindowAndItsProcess()
{
    web::BrowserProcess& window = web::browserWindow().show(server_.address());
    QVERIFY(waitForPage(window));
    auto* process = window.findChild<QProcess*>();
    QVERIFY(process && process->state() == QProcess::Running);
    QSignalSpy finished(process, &QProcess::finished);
    window.close();
    QVERIFY(finished.wait(kPageTimeout));
    QCOMPARE(finished.first().at(1).value<QProcess::ExitStatus>(), QProcess::NormalExit);
    QCOMPARE(finished.first().at(0).toInt(), 0);
    QTRY_VERIFY(!web::browserWindow().isLoaded());
}

void TestBrowser::browserEndsWhenTheProgramHasGone()
{
    // The test plays the program's part of the conversation, then goes away as a program
    // that crashed would.
    QProcess browser;
    browser.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    browser.start(browserProgram());
    QVERIFY(browser.waitForStarted());
    web::BrowserChannel channel(browser, browser);
    QSignalSpy received(&channel, &web::BrowserChannel::received);
    channel.send(web::BrowserChannel::Message::Show, server_.address());
    QTRY_VERIFY_WITH_TIMEOUT(
        std::any_of(received.cbegin(), received.cend(),
                    [](const QVariantList& message) {
                        return message.first().value<web::BrowserChannel::Message>() ==
                                   web::BrowserChannel::Message::PageLoaded &&
                               message.at(1).toString() == QStringLiteral("Tappolin test page");
                    }),
        kPageTimeout);

    browser.closeWriteChannel();
    QVERIFY(browser.waitForFinished(kPageTimeout));
    QCOMPARE(browser.exitStatus(), QProcess::NormalExit);
}

void TestBrowser::programEndsWhenTheBrowserIsTheLastWindowToClose()
{
    web::BrowserProcess& window = web::browserWindow().show(server_.address());
    QVERIFY(waitForPage(window));
    QWidget* main = app::windows().main.window();

    bool browserOpenAfterMain = false;
    QTimer::singleShot(0, main, [main] { main->close(); });
    // Long enough for a browser that did not answer to have been taken for a hung one.
    QTimer::singleShot(web::BrowserProcess::kAnswerLimitMs + 2500, [&browserOpenAfterMain] {
        browserOpenAfterMain = web::browserWindow().isLoaded();
        if (browserOpenAfterMain)
            web::browserWindow().window()->close();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(kPageTimeout);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(browserOpenAfterMain);
    QVERIFY(!web::browserWindow().isLoaded());
}

int main(int argc, char* argv[])
{
    // The window's own code runs here too, so this process shares contexts as the browser's does.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    TestBrowser test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_browser.moc"
