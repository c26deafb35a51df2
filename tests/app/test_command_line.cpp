#include "support/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {

struct Run
{
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

// This process's environment changed as given: an empty value removes the variable.
QProcessEnvironment environmentWith(const QHash<QString, QString>& changes)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (auto change = changes.begin(); change != changes.end(); ++change) {
        if (change.value().isEmpty())
            environment.remove(change.key());
        else
            environment.insert(change.key(), change.value());
    }
    return environment;
}

// Runs the real program with the environment changed as given and waits for it to end,
// which a program that opened its window never would.
Run runProgram(const QStringList& arguments, const QHash<QString, QString>& changes)
{
    QProcess program;
    program.setProcessEnvironment(environmentWith(changes));
    program.start(QStringLiteral(TAPPOLIN_EXECUTABLE), arguments);
    Run run;
    if (!program.waitForFinished(10000)) {
        program.kill();
        program.waitForFinished();
        return run;
    }
    if (program.exitStatus() == QProcess::NormalExit)
        run.exitCode = program.exitCode();
    run.output = program.readAllStandardOutput();
    run.errors = program.readAllStandardError();
    return run;
}

const QHash<QString, QString> kNoDisplay = {{QStringLiteral("DISPLAY"), QString()},
                                            {QStringLiteral("WAYLAND_DISPLAY"), QString()}};

} // namespace

// The command line of the real program: information requests answer without a display; a
// start without one, or with an option it does not know, ends with a clear message.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();
    void startWithoutADisplayEndsWithOneLine_data();
    void startWithoutADisplayEndsWithOneLine();
    void unknownArgumentsGiveTheUsage_data();
    void unknownArgumentsGiveTheUsage();
    void plainArgumentIsIgnored();
    void exportThenImportWithoutAWindow();
    void badImportEndsWithOneLineAndChangesNothing_data();
    void badImportEndsWithOneLineAndChangesNothing();
    void exportNeverPassesOffLessAsABackup_data();
    void exportNeverPassesOffLessAsABackup();
    void exportMakesNoStore();
    void fileNameThatIsNotTextIsRefused();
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

void TestCommandLine::startWithoutADisplayEndsWithOneLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("message");
    const QString none =
        QStringLiteral("tappolin: needs a graphical display: set DISPLAY or WAYLAND_DISPLAY\n");
    QTest::newRow("no display, default platform")
        << QStringList() << QString() << QString() << none;
    QTest::newRow("no display, X chosen") << QStringList() << "xcb" << QString() << none;
    QTest::newRow("no display, X on the command line")
        << QStringList({"-platform", "xcb"}) << "offscreen" << QString() << none;
    // A display that is named but not there: Qt's own lines, then ours.
    QTest::newRow("display that does not answer")
        << QStringList() << "xcb"
        << ":4093"
        << "tappolin: could not open the graphical display (DISPLAY=:4093)\n";
}

void TestCommandLine::startWithoutADisplayEndsWithOneLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, message);
    QHash<QString, QString> changes = kNoDisplay;
    changes.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    changes.insert(QStringLiteral("DISPLAY"), display);
    const Run run = runProgram(arguments, changes);
    QCOMPARE(run.exitCode, 1);
    const QString errors = QString::fromLocal8Bit(run.errors);
    QVERIFY2(errors.endsWith(message), qPrintable(errors));
    QVERIFY2(!errors.contains(QStringLiteral("Reinstalling")), qPrintable(errors));
    QCOMPARE(run.output, QByteArray());
}

void TestCommandLine::unknownArgumentsGiveTheUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::newRow("long option") << QStringList({"--colour"}) << "Unknown option 'colour'.";
    QTest::newRow("short option") << QStringList({"-x"}) << "Unknown option 'x'.";
    // An escape sequence is shown, never sent to the terminal.
    QTest::newRow("an option with an escape sequence")
        << QStringList({"--\x1b[31mred"}) << "Unknown option '\\x1b[31mred'.";
    // An export or import is carried out only as given, or not at all.
    const QString file = QStringLiteral("/nonexistent/mine.jsonld");
    QTest::newRow("export and import") << QStringList({"--export", file, "--import", file})
                                       << "--export and --import cannot be given together.";
    QTest::newRow("export twice") << QStringList({"--export", file, "--export", file})
                                  << "--export may be given once.";
    QTest::newRow("an unknown option after an export")
        << QStringList({"--export", file, "--colour"}) << "Unknown option 'colour'.";
    QTest::newRow("a second file")
        << QStringList({"--import", file, "other.jsonld"}) << "Unexpected argument 'other.jsonld'.";
    // Qt's own options are taken by Qt; only what is left is refused.
    QTest::newRow("beside Qt's own")
        << QStringList({"-style", "Fusion", "--colour"}) << "Unknown option 'colour'.";
}

void TestCommandLine::unknownArgumentsGiveTheUsage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    const Run run =
        runProgram(arguments, {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")}});
    QCOMPARE(run.exitCode, 1);
    const QString errors = QString::fromLocal8Bit(run.errors);
    // Qt may say something of its own first.
    QVERIFY2(errors.contains(QStringLiteral("tappolin: ") + error + QStringLiteral("\n\nUsage: ")),
             qPrintable(errors));
    QVERIFY2(errors.contains(QStringLiteral("-h, --help")), qPrintable(errors));
    QVERIFY2(!errors.contains(QStringLiteral("style")), qPrintable(errors));
    QVERIFY(!run.errors.contains('\x1b'));
    QCOMPARE(run.output, QByteArray());
}

void TestCommandLine::plainArgumentIsIgnored()
{
    // A file manager may hand the program a file: it says so, and starts as usual.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QTemporaryDir folder;
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setReadChannel(QProcess::StandardError);
    program.start(QStringLiteral(TAPPOLIN_EXECUTABLE), {QStringLiteral("drinks.mdb")});
    QByteArray errors;
    while (!errors.contains("drinks.mdb") && program.waitForReadyRead(30000))
        errors += program.readAllStandardError();
    QVERIFY2(errors.contains("tappolin: the argument 'drinks.mdb' is ignored"), errors.constData());
    // Still running: it went on to its window.
    QVERIFY(!program.waitForFinished(500));
    program.kill();
    program.waitForFinished();
}

namespace {

const QByteArray kTwoDrinks = R"({"@context": "https://schema.org", "@graph": [
    {"@type": "Recipe", "name": "House Sour", "recipeIngredient": ["2 oz (60 ml) gin"]},
    {"@type": "Recipe", "name": "Crème Éclair 🍸", "recipeInstructions": "Stir.\r\n\"Serve\"."}],
    "tappolin:favourites": ["Martini", "House Sour"],
    "tappolin:notes": [{"drink": "Martini", "text": "Dry", "rating": 4}],
    "tappolin:bar": ["gin", "dry vermouth"]})";

// No display, so that a program that opened a window would fail, and the user's data in
// dataHome.
QHash<QString, QString> withoutDisplay(const QString& dataHome)
{
    QHash<QString, QString> changes = kNoDisplay;
    changes.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    return changes;
}

// A user whose own data, in folder's "data", holds what kTwoDrinks gives, imported from the
// command line; the changes to the environment that run the program as that user, none when
// the import failed.
QHash<QString, QString> userWithTwoDrinks(const QTemporaryDir& folder)
{
    QHash<QString, QString> environment = withoutDisplay(folder.filePath(QStringLiteral("data")));
    const QString good = folder.filePath(QStringLiteral("good.jsonld"));
    if (!writeFileBytes(good, kTwoDrinks) ||
        runProgram({QStringLiteral("--import"), good}, environment).exitCode != 0)
        return {};
    return environment;
}

} // namespace

void TestCommandLine::exportThenImportWithoutAWindow()
{
    QTemporaryDir folder;
    const QHash<QString, QString> first = withoutDisplay(folder.filePath(QStringLiteral("first")));
    const QString given = folder.filePath(QStringLiteral("given.jsonld"));
    QVERIFY(writeFileBytes(given, kTwoDrinks));
    QCOMPARE(runProgram({QStringLiteral("--import"), given}, first).exitCode, 0);
    const QString exported = folder.filePath(QStringLiteral("exported.jsonld"));
    const Run exporting = runProgram({QStringLiteral("--export"), exported}, first);
    QCOMPARE(exporting.exitCode, 0);
    QCOMPARE(exporting.errors, QByteArray());
    const QByteArray once = fileBytes(exported);
    QVERIFY(once.contains("Crème Éclair 🍸"));
    QVERIFY(once.contains("\"rating\":4"));

    // Into an empty store and out again: the same bytes.
    const QHash<QString, QString> second =
        withoutDisplay(folder.filePath(QStringLiteral("second")));
    QCOMPARE(runProgram({QStringLiteral("--import"), exported}, second).exitCode, 0);
    QCOMPARE(runProgram({QStringLiteral("--export"), exported}, second).exitCode, 0);
    QCOMPARE(fileBytes(exported), once);

    // A clash keeps the user's own and says so.
    QVERIFY(writeFileBytes(given, QByteArray(kTwoDrinks).replace("\"Dry\"", "\"Sweet\"")));
    const Run clash = runProgram({QStringLiteral("--import"), given}, second);
    QCOMPARE(clash.exitCode, 0);
    QVERIFY2(clash.errors.contains("kept your own version of: Martini"), clash.errors.constData());
    QCOMPARE(runProgram({QStringLiteral("--export"), exported}, second).exitCode, 0);
    QCOMPARE(fileBytes(exported), once);
}

void TestCommandLine::badImportEndsWithOneLineAndChangesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not JSON") << QByteArray("{\"@graph\": [") << "is not JSON";
    QTest::newRow("a rating of 9")
        << QByteArray(R"({"tappolin:notes": [{"drink": "Martini", "rating": 9}]})") << "1 to 5";
    QTest::newRow("no such file") << QByteArray() << "not a file";
}

void TestCommandLine::badImportEndsWithOneLineAndChangesNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    const QHash<QString, QString> environment = userWithTwoDrinks(folder);
    QVERIFY(!environment.isEmpty());
    const QString store = folder.filePath(QStringLiteral("data/tappolin/user-data.sqlite"));
    const QString before = folder.filePath(QStringLiteral("before.jsonld"));
    QCOMPARE(runProgram({QStringLiteral("--export"), before}, environment).exitCode, 0);

    const QString bad = folder.filePath(QStringLiteral("bad.jsonld"));
    if (!content.isEmpty())
        QVERIFY(writeFileBytes(bad, content));
    const Run run = runProgram({QStringLiteral("--import"), bad}, environment);
    QCOMPARE(run.exitCode, 1);
    const QString errors = QString::fromUtf8(run.errors);
    QVERIFY2(errors.startsWith(QStringLiteral("tappolin: cannot import")), qPrintable(errors));
    QVERIFY2(errors.contains(reason), qPrintable(errors));
    QCOMPARE(errors.count(QLatin1Char('\n')), 1);
    const QString after = folder.filePath(QStringLiteral("after.jsonld"));
    QCOMPARE(runProgram({QStringLiteral("--export"), after}, environment).exitCode, 0);
    QCOMPARE(fileBytes(after), fileBytes(before));
    QVERIFY(QFile::exists(store));
}

void TestCommandLine::exportNeverPassesOffLessAsABackup_data()
{
    QTest::addColumn<QByteArray>("storeBytes");
    QTest::addColumn<QString>("storeChange");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    // Neither given: the store as the import made it.
    const QString backup = QStringLiteral("backup.jsonld");
    const QString notWhole = QStringLiteral("could not be read whole");
    QTest::newRow("a store that is not a database")
        << QByteArray("my shopping list\n") << QString() << backup << notWhole;
    QTest::newRow("a store of a newer version")
        << QByteArray() << "PRAGMA user_version = 99" << backup << notWhole;
    QTest::newRow("a store whose bar holds Null")
        << QByteArray()
        << "DROP TABLE bar; CREATE TABLE bar (ingredient TEXT PRIMARY KEY); INSERT INTO bar "
           "VALUES (NULL)"
        << backup << notWhole;
    QTest::newRow("a store with a view for a table")
        << QByteArray()
        << "DROP TABLE favourites; CREATE VIEW favourites AS SELECT 'a' AS name_key, 'A' AS name"
        << backup << notWhole;
    QTest::newRow("a pipe") << QByteArray() << QString() << "pipe"
                            << "not a plain file";
    QTest::newRow("a folder") << QByteArray() << QString() << "folder"
                              << "is a folder";
}

void TestCommandLine::exportNeverPassesOffLessAsABackup()
{
    QFETCH(QByteArray, storeBytes);
    QFETCH(QString, storeChange);
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    const QHash<QString, QString> environment = userWithTwoDrinks(folder);
    QVERIFY(!environment.isEmpty());
    const QString storePath = folder.filePath(QStringLiteral("data/tappolin/user-data.sqlite"));
    if (!storeChange.isEmpty()) {
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"), {storePath, storeChange});
        QVERIFY(sqlite.waitForFinished() && sqlite.exitCode() == 0);
    } else if (!storeBytes.isEmpty()) {
        QVERIFY(writeFileBytes(storePath, storeBytes));
    }
    const QByteArray storeBefore = fileBytes(storePath);
    const QString path = folder.filePath(target);
    if (target == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (target == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    else
        QVERIFY(writeFileBytes(path, "a good backup"));

    const Run run = runProgram({QStringLiteral("--export"), path}, environment);
    QCOMPARE(run.exitCode, 1);
    const QStringList lines = QString::fromUtf8(run.errors).split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(!lines.isEmpty() &&
                 lines.last().startsWith(QStringLiteral("tappolin: cannot export")) &&
                 lines.last().contains(reason),
             run.errors.constData());
    const QFileInfo after(path);
    if (target == QLatin1String("pipe")) {
        struct stat status = {};
        QVERIFY(::stat(QFile::encodeName(path).constData(), &status) == 0 &&
                S_ISFIFO(status.st_mode));
    } else if (target == QLatin1String("folder")) {
        QVERIFY(after.isDir());
    } else {
        QCOMPARE(fileBytes(path), QByteArray("a good backup"));
    }
    // An export only reads the user's file, whatever it holds.
    QCOMPARE(fileBytes(storePath), storeBefore);
    QCOMPARE(QDir(folder.filePath(QStringLiteral("data/tappolin")))
                 .entryList({QStringLiteral("*.damaged-*")}),
             QStringList());
}

void TestCommandLine::exportMakesNoStore()
{
    QTemporaryDir folder;
    const QHash<QString, QString> environment =
        withoutDisplay(folder.filePath(QStringLiteral("data")));
    const QString storeFolder = folder.filePath(QStringLiteral("data/tappolin"));
    const Run failed = runProgram(
        {QStringLiteral("--export"), folder.filePath(QStringLiteral("no/such/x.jsonld"))},
        environment);
    QCOMPARE(failed.exitCode, 1);
    QVERIFY(!QFileInfo::exists(storeFolder));
    const QString exported = folder.filePath(QStringLiteral("empty.jsonld"));
    QCOMPARE(runProgram({QStringLiteral("--export"), exported}, environment).exitCode, 0);
    QVERIFY(fileBytes(exported).contains("\"@graph\""));
    QVERIFY(!QFileInfo::exists(storeFolder));
}

void TestCommandLine::fileNameThatIsNotTextIsRefused()
{
    // A name of bytes that are not UTF-8 would read as another name, U+FFFD in its place.
    QTemporaryDir folder;
    const QByteArray name = QFile::encodeName(folder.path()) + "/mine-\xff.jsonld";
    // QProcess takes text: the raw name goes through a shell's printf instead.
    QProcess program;
    program.setProcessEnvironment(
        environmentWith(withoutDisplay(folder.filePath(QStringLiteral("data")))));
    program.start(
        QStringLiteral("sh"),
        {QStringLiteral("-c"),
         QStringLiteral("exec \"$0\" --export \"$(printf '%s/mine-\\377.jsonld' \"$1\")\""),
         QStringLiteral(TAPPOLIN_EXECUTABLE), folder.path()});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitCode(), 1);
    const QByteArray errors = program.readAllStandardError();
    QVERIFY2(errors.contains("not valid UTF-8"), errors.constData());
    QVERIFY(!QFileInfo::exists(QFile::decodeName(name)));
    QCOMPARE(QDir(folder.path()).entryList({QStringLiteral("mine-*")}), QStringList());
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "support/file_bytes.h"
#include "test_command_line.moc"
