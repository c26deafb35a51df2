#include "support/file_bytes.h"
#include "web/browser_process.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int kEndTimeout = 30000; // far beyond the answer limit: only a hang reaches it

// A stand-in for the browser program: a shell script with the given body.
QString standIn(const QTemporaryDir& folder, const QString& body)
{
    QString path = folder.filePath(QStringLiteral("browser.sh"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("#!/bin/sh\n" + body.toUtf8() + "\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Gone, or a zombie waiting for whoever adopted it to collect it.
bool hasEnded(qint64 processId)
{
    const QString status = QStringLiteral("/proc/%1/stat").arg(processId);
    return !QFile::exists(status) || fileBytes(status).contains(") Z ");
}

// The most memory this process has held at once, in KiB.
qint64 peakMemoryKiB()
{
    for (const QByteArray& line : fileBytes(QStringLiteral("/proc/self/status")).split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

qint64 browserProcessId(const web::BrowserProcess& browser)
{
    const auto* process = browser.findChild<QProcess*>();
    return process != nullptr ? process->processId() : 0;
}

// Starts the browser stand-in as the program starts its browser, owned by the application.
QPointer<web::BrowserProcess> startBrowser(const QString& program, const QWidget* owner = nullptr)
{
    auto* browser =
        new web::BrowserProcess(QStringLiteral("http://127.0.0.1:1/"),
                                owner != nullptr ? owner->frameGeometry() : QRect(), program);
    browser->setParent(QCoreApplication::instance());
    return browser;
}

// Runs the program's event loop until it ends by itself; 99 when it had to be stopped.
int runUntilTheProgramEnds()
{
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(kEndTimeout);
    return QApplication::exec();
}

} // namespace

// The browser window's process as the program drives it, with stand-ins for the browser
// program that misbehave as a hung, crashed or hostile one would.
class TestBrowserProcess : public QObject
{
    Q_OBJECT

private slots:
    void unansweringBrowserDoesNotKeepTheProgram_data();
    void unansweringBrowserDoesNotKeepTheProgram();
    void slowBrowserIsWaitedForWhileTheProgramHasAWindow();
    void browserEndsWithTheProgram_data();
    void browserEndsWithTheProgram();
    void floodingBrowserCostsABoundedRead_data();
    void floodingBrowserCostsABoundedRead();
};

void TestBrowserProcess::unansweringBrowserDoesNotKeepTheProgram_data()
{
    QTest::addColumn<QString>("body");
    QTest::newRow("reads nothing") << "exec sleep 600";
    QTest::newRow("reads, never answers") << "exec cat >/dev/null";
    QTest::newRow("ignores the end of its input and SIGTERM") << "trap '' TERM HUP\n"
                                                                 "cat >/dev/null\n"
                                                                 "exec sleep 600";
}

void TestBrowserProcess::unansweringBrowserDoesNotKeepTheProgram()
{
    // The main window closes while the browser hangs: the program ends all the same, and the
    // browser with it.
    QFETCH(QString, body);
    QTemporaryDir folder;
    QWidget main;
    main.show();
    QPointer<web::BrowserProcess> browser = startBrowser(standIn(folder, body), &main);
    const qint64 processId = browserProcessId(*browser);
    QVERIFY(processId > 0);
    QTimer::singleShot(0, &main, &QWidget::close);
    QCOMPARE(runUntilTheProgramEnds(), 0);
    QVERIFY(browser.isNull());
    QTRY_VERIFY(hasEnded(processId));
}

void TestBrowserProcess::slowBrowserIsWaitedForWhileTheProgramHasAWindow()
{
    // A web engine that starts slowly on a busy machine is not taken for a hung one while the
    // program has a window of its own.
    QTemporaryDir folder;
    QWidget main;
    main.show();
    QPointer<web::BrowserProcess> browser = startBrowser(standIn(folder, "exec sleep 600"), &main);
    const qint64 processId = browserProcessId(*browser);
    QTest::qWait(web::BrowserProcess::kAnswerLimitMs + 2500);
    QVERIFY(!browser.isNull());
    QVERIFY(!hasEnded(processId));
    delete browser.data();
    QVERIFY(hasEnded(processId));
}

void TestBrowserProcess::browserEndsWithTheProgram_data()
{
    QTest::addColumn<bool>("killed");
    QTest::newRow("program killed") << true;
    QTest::newRow("program terminated") << false;
}

void TestBrowserProcess::browserEndsWithTheProgram()
{
    // The program ends at once, by a signal it does not handle: the browser goes with it,
    // even one that neither reads nor ends on SIGTERM.
    QFETCH(bool, killed);
    QTemporaryDir folder;
    const QString browser = standIn(folder, "trap '' TERM HUP\nexec sleep 600");
    QProcess program;
    program.start(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("browser_parent")),
        {browser});
    QVERIFY(program.waitForStarted());
    const QString children = QStringLiteral("/proc/%1/task/%1/children").arg(program.processId());
    qint64 browserId = 0;
    QTRY_VERIFY((browserId = fileBytes(children).trimmed().toLongLong()) > 0);
    if (killed)
        program.kill();
    else
        program.terminate();
    QVERIFY(program.waitForFinished());
    QCOMPARE(program.exitStatus(), QProcess::CrashExit);
    QTRY_VERIFY(hasEnded(browserId));
}

void TestBrowserProcess::floodingBrowserCostsABoundedRead_data()
{
    QTest::addColumn<QString>("body");
    QTest::newRow("a title of 2 GiB") << "printf '\\003\\177\\377\\377\\376'\n"
                                         "exec cat /dev/zero";
    QTest::newRow("what it does not know") << "exec yes";
    QTest::newRow("what only the program sends") << "exec cat /dev/zero";
}

void TestBrowserProcess::floodingBrowserCostsABoundedRead()
{
    // The window is taken for closed, and what the browser wrote is not kept.
    QFETCH(QString, body);
    QTemporaryDir folder;
    QWidget main;
    main.show();
    const qint64 peakBefore = peakMemoryKiB();
    QVERIFY(peakBefore > 0);
    QPointer<web::BrowserProcess> browser = startBrowser(standIn(folder, body), &main);
    const qint64 processId = browserProcessId(*browser);
    QTRY_VERIFY_WITH_TIMEOUT(browser.isNull(), kEndTimeout);
    QVERIFY(hasEnded(processId));
    constexpr qint64 kBoundKiB = 64LL * 1024;
    QVERIFY2(peakMemoryKiB() - peakBefore < kBoundKiB,
             qPrintable(QStringLiteral("peak grew by %1 KiB").arg(peakMemoryKiB() - peakBefore)));
}

QTEST_MAIN(TestBrowserProcess)

#include "test_browser_process.moc"
