#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

// The command line of the real program: information requests answer without a display.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();
};

void TestCommandLine::answersWithoutADisplay_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("expected");
    QTest::newRow("--version") << "--version"
                               << "tappolin " TAPPOLIN_VERSION "\n";
    QTest::newRow("-v") << "-v"
                        << "tappolin " TAPPOLIN_VERSION "\n";
    QTest::newRow("--help") << "--help"
                            << "-v, --version";
    QTest::newRow("-h") << "-h"
                        << "-h, --help";
}

void TestCommandLine::answersWithoutADisplay()
{
    QFETCH(QString, argument);
    QFETCH(QString, expected);
    // No display and no platform: a program that tried to open a window would fail here.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TAPPOLIN_EXECUTABLE), {argument});
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    const QString output = QString::fromUtf8(program.readAllStandardOutput());
    QVERIFY2(output.contains(expected), qPrintable(output));
    QCOMPARE(program.readAllStandardError(), QByteArray());
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
