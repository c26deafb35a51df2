#include "app/main_window.h"
#include "db/connection.h"
#include "db/query_runner.h"
#include "support/file_bytes.h"
#include "support/fixture_database.h"
#include "support/message_recorder.h"
#include "support/program_folder.h"
#include "update/drink_database_file.h"
#include "update/drink_limits.h"
#include "update/work_folder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The sample with every drink in a category, as an update would have to be.
QString sample()
{
    return fixture::sampleContent() +
           QStringLiteral(";INSERT INTO DrinkLookup VALUES (3, 7);"
                          "INSERT INTO OtherNames VALUES (1, 'Gin and It');");
}

// The id of a process that has ended, as a killed import's would be.
qint64 endedProcess()
{
    QProcess ended;
    ended.start(QStringLiteral("true"));
    ended.waitForStarted();
    const qint64 id = ended.processId();
    ended.waitForFinished();
    return id;
}

QString repeated(char32_t character, qint64 count)
{
    return QString::fromUcs4(&character, 1).repeated(count);
}

} // namespace

// The drink database found at start-up is data, never code: what is not a plain file of
// the program's tables within their limits is refused with a message, and the program goes
// on without it. Leftovers of interrupted imports are cleared at start-up.
class TestDrinkDatabaseFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startUpRefusesWhatIsNotPlainData_data();
    void startUpRefusesWhatIsNotPlainData();
    void namedPipeIsNeverOpened();
    void nothingIsWrittenBesideTheDatabase_data();
    void nothingIsWrittenBesideTheDatabase();
    void textLimitsHoldAtStartUp_data();
    void textLimitsHoldAtStartUp();
    void rowLimitsHoldAtStartUp_data();
    void rowLimitsHoldAtStartUp();
    void totalsHoldAtStartUp_data();
    void totalsHoldAtStartUp();
    void leftoversOfInterruptedImportsAreRemoved();
    void cleanUpNeverFollowsALink();

private:
    std::unique_ptr<QTemporaryDir> cache_;
    std::unique_ptr<ProgramFolder> program_;
    MessageRecorder boxes_;
};

void TestDrinkDatabaseFile::init()
{
    boxes_.clear();
    // Work folders live in the user's cache: each test has one of its own.
    cache_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache_->path()));
    program_ = std::make_unique<ProgramFolder>();
}

void TestDrinkDatabaseFile::cleanup()
{
    program_.reset();
    qunsetenv("XDG_CACHE_HOME");
    cache_.reset();
}

void TestDrinkDatabaseFile::startUpRefusesWhatIsNotPlainData_data()
{
    QTest::addColumn<QString>("content"); // statements, then after "#" some for the sqlite3 tool
    QTest::addColumn<QString>("reason");

    const QString withoutCategories = fixture::schema().replace(
        QRegularExpression("CREATE TABLE DrinkCategories \\([^;]*;"), QString());
    QTest::newRow("recursive view") << withoutCategories + QStringLiteral(R"sql(
CREATE VIEW DrinkCategories AS WITH RECURSIVE r(ID, Category) AS
    (SELECT 1, 'x' UNION ALL SELECT ID + 1, Category || Category FROM r) SELECT * FROM r;
)sql") << "The file holds a view named \"DrinkCategories\"; a drink database holds only tables";
    const QString heavyColumn = fixture::looseSchema().replace(
        QStringLiteral("CREATE TABLE Drinks (ID,"),
        QStringLiteral("CREATE TABLE Drinks (Heavy GENERATED ALWAYS AS "
                       "(printf('%.*c', 1000000, 'x')) VIRTUAL, ID,"));
    QVERIFY(heavyColumn.contains(QLatin1String("Heavy")));
    QTest::newRow("generated column")
        << heavyColumn + QStringLiteral("INSERT INTO DrinkCategories VALUES (1, 'Gin');")
        << "The table Drinks has a generated column \"Heavy\"; a drink database holds only "
           "stored values";
    QTest::newRow("trigger")
        << sample() + "CREATE TRIGGER Wipe AFTER INSERT ON Drinks BEGIN DELETE FROM Glasses; END"
        << "The file holds a trigger named \"Wipe\"";
    QTest::newRow("virtual table") << sample() + "CREATE VIRTUAL TABLE Extra USING fts5(x)"
                                   << "The file holds a virtual table named \"Extra\"";
    QTest::newRow("missing column") << sample() + "ALTER TABLE Drinks DROP COLUMN Notes"
                                    << "The table Drinks has no column Notes.";
    QTest::newRow("missing table") << sample() + "DROP TABLE Toasts"
                                   << "The file has no table Toasts.";
    // Written by the sqlite3 tool: the program's own connections refuse such a value.
    QTest::newRow("value beyond SQLite's length limit")
        << sample() + "#UPDATE Drinks SET Notes = printf('%.*c', 17000000, 'n') WHERE ID = 1"
        << "The file holds a value far longer than any a drink database may hold.";
}

void TestDrinkDatabaseFile::startUpRefusesWhatIsNotPlainData()
{
    QFETCH(QString, content);
    QFETCH(QString, reason);
    program_->writeDatabase(content.section(QLatin1Char('#'), 0, 0));
    if (content.contains(QLatin1Char('#'))) {
        QProcess tool;
        tool.start(QStringLiteral("sqlite3"),
                   {program_->databasePath(), content.section(QLatin1Char('#'), 1)});
        QVERIFY(tool.waitForFinished(60000) && tool.exitCode() == 0);
    }

    app::MainWindow& main = program_->startProgram();
    // As for a file that cannot be opened: the reason, then the list's failed statements on
    // a closed connection; the main window up.
    QCOMPARE(boxes_.messages().size(), 3);
    const QString prompt = boxes_.messages().first().prompt;
    QVERIFY2(prompt.contains(QDir::toNativeSeparators(program_->databasePath())),
             qPrintable(prompt));
    QVERIFY2(prompt.contains(reason), qPrintable(prompt));
    QVERIFY(boxes_.messages()[1].title.startsWith(QStringLiteral("SQL Error 3709")));
    QVERIFY(!program_->connection().isOpen());
    QVERIFY(main.isVisible());
}

void TestDrinkDatabaseFile::nothingIsWrittenBesideTheDatabase_data()
{
    QTest::addColumn<QString>("beside"); // a file left beside the database, or none
    QTest::addColumn<bool>("logMode");   // the database in write-ahead-log mode
    QTest::addColumn<QString>("reason"); // empty: opened
    QTest::newRow("a plain database") << "" << false << "";
    QTest::newRow("in write-ahead-log mode") << "" << true << "write-ahead-log mode";
    QTest::newRow("a stray journal")
        << "-journal" << false << "\"DavirodazUravi.zuv-journal\" stands beside it";
    QTest::newRow("a stray log") << "-wal" << false
                                 << "\"DavirodazUravi.zuv-wal\" stands beside it";
}

void TestDrinkDatabaseFile::nothingIsWrittenBesideTheDatabase()
{
    QFETCH(QString, beside);
    QFETCH(bool, logMode);
    QFETCH(QString, reason);
    program_->writeDatabase(sample());
    const QString database = program_->databasePath();
    if (logMode) {
        db::Connection writer;
        writer.open(database, db::Connection::Mode::Create);
        writer.execute(QStringLiteral("PRAGMA journal_mode = WAL"));
    }
    if (!beside.isEmpty()) {
        QFile stray(database + beside);
        QVERIFY(stray.open(QIODevice::WriteOnly));
        stray.write(QByteArray(4096, 'j'));
    }
    const QStringList before = QDir(program_->path()).entryList(QDir::Files);
    const QByteArray bytes = fileBytes(database);

    program_->startProgram();
    // Whatever happens, the folder holds what it held, byte for byte.
    QCOMPARE(QDir(program_->path()).entryList(QDir::Files), before);
    QCOMPARE(fileBytes(database), bytes);
    if (reason.isEmpty()) {
        QVERIFY(boxes_.messages().isEmpty());
        QVERIFY(program_->connection().isOpen());
    } else {
        QVERIFY(!boxes_.messages().isEmpty());
        QVERIFY2(boxes_.messages().first().prompt.contains(reason),
                 qPrintable(boxes_.messages().first().prompt));
        QVERIFY(!program_->connection().isOpen());
    }
}

void TestDrinkDatabaseFile::namedPipeIsNeverOpened()
{
    // Opening a named pipe waits for a writer: start-up passes it by as it passes a folder.
    QCOMPARE(::mkfifo(QFile::encodeName(program_->databasePath()).constData(), 0600), 0);
    app::MainWindow& main = program_->startProgram();
    QVERIFY(!program_->connection().isOpen());
    QCOMPARE(boxes_.messages().size(), 2);
    QVERIFY(main.isVisible());
    // And the open itself refuses it, should it be asked to.
    db::Connection connection;
    try {
        update::openDrinkDatabase(connection, program_->databasePath());
        QFAIL("a named pipe was opened");
    } catch (const core::RuntimeError& failure) {
        QVERIFY2(failure.description().contains(QLatin1String("not that of an ordinary file")),
                 qPrintable(failure.description()));
    }
}

void TestDrinkDatabaseFile::textLimitsHoldAtStartUp_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("hidesItsLength"); // a NUL, where SQLite's length() stops

    for (const update::limits::TextLimit& limit : update::limits::kTextLimits) {
        const QString name =
            QString::fromLatin1(limit.table) + QLatin1Char('.') + QString::fromLatin1(limit.column);
        QTest::addRow("%s at the limit", qPrintable(name))
            << limit.table << limit.column << repeated('m', limit.maxCharacters) << true << false;
        QTest::addRow("%s one over", qPrintable(name))
            << limit.table << limit.column << repeated('m', limit.maxCharacters + 1) << false
            << false;
    }
    // Characters are counted, not bytes or UTF-16 units.
    QTest::newRow("accented name at the limit")
        << "Drinks"
        << "Name" << repeated(U'é', update::limits::kNameCharacters) << true << false;
    QTest::newRow("emoji name at the limit")
        << "Drinks"
        << "Name" << repeated(U'🍂', update::limits::kNameCharacters) << true << false;
    QTest::newRow("emoji name one over")
        << "Drinks"
        << "Name" << repeated(U'🍂', update::limits::kNameCharacters + 1) << false << false;
    const QString hidden = QStringLiteral("Gin") + QChar(0) + repeated('x', 200000);
    QTest::newRow("a NUL hides a long name") << "Drinks"
                                             << "Name" << hidden << false << true;
    QTest::newRow("a NUL hides long ingredients") << "Drinks"
                                                  << "Ingredients" << hidden << false << true;
    QTest::newRow("a NUL in short notes")
        << "Drinks"
        << "Notes" << QStringLiteral("Shake.") + QChar(0) << false << true;
}

void TestDrinkDatabaseFile::textLimitsHoldAtStartUp()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(bool, accepted);
    QFETCH(bool, hidesItsLength);
    program_->writeDatabase(sample());
    {
        db::Connection database;
        database.open(program_->databasePath(), db::Connection::Mode::Create);
        db::Statement update = database.prepare(
            QStringLiteral(
                "UPDATE \"%1\" SET \"%2\" = ?1 WHERE rowid = (SELECT min(rowid) FROM \"%1\")")
                .arg(table, column));
        update.bind(1, value);
        update.step();
    }
    db::Connection opened;
    try {
        update::openDrinkDatabase(opened, program_->databasePath());
        QVERIFY2(accepted, "opened");
        db::Statement read = opened.prepare(
            QStringLiteral("SELECT \"%2\" FROM \"%1\" ORDER BY rowid LIMIT 1").arg(table, column));
        QVERIFY(read.step());
        QCOMPARE(read.value(0).asText(), value);
    } catch (const core::RuntimeError& failure) {
        QVERIFY2(!accepted, qPrintable(failure.description()));
        QCOMPARE(failure.description(),
                 hidesItsLength
                     ? QStringLiteral("%1.%2 in row 1 holds a NUL character, which no text of a "
                                      "drink database may hold.")
                           .arg(table, column)
                     : QStringLiteral("%1.%2 in row 1 is longer than %3 characters, the most a "
                                      "drink database may hold there.")
                           .arg(table, column)
                           .arg(value.toUcs4().size() - 1));
        QVERIFY(!opened.isOpen());
    }
}

void TestDrinkDatabaseFile::rowLimitsHoldAtStartUp_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<qint64>("limit");
    // Glasses and drink categories are bounded by their key ranges, which the update checks;
    // here every table is filled regardless, with keys that do not matter at start-up.
    for (const update::limits::RowLimit& limit : update::limits::kRowLimits)
        QTest::newRow(limit.table) << QString::fromLatin1(limit.table) << qint64(limit.maxRows);
}

void TestDrinkDatabaseFile::rowLimitsHoldAtStartUp()
{
    QFETCH(QString, table);
    QFETCH(qint64, limit);
    program_->writeDatabase(
        fixture::looseSchema() +
        QStringLiteral(
            "CREATE TABLE DataInfo (DataDate); CREATE TABLE OtherNames (DrinkID, Name);"));
    db::Connection database;
    database.open(program_->databasePath(), db::Connection::Mode::Create);
    db::Statement columns =
        database.prepare(QStringLiteral("SELECT count(*) FROM pragma_table_info('%1')").arg(table));
    QVERIFY(columns.step());
    const QString values = QStringLiteral(", 1").repeated(columns.value(0).asText().toInt() - 1);
    auto fill = [&](qint64 rows) {
        db::Statement insert = database.prepare(
            QStringLiteral("INSERT INTO \"%1\" WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                           "SELECT i + 1 FROM n WHERE i < ?1) SELECT i%2 FROM n")
                .arg(table, values));
        insert.bind(1, rows);
        insert.step();
    };
    fill(limit);
    db::Connection opened;
    update::openDrinkDatabase(opened, program_->databasePath());
    opened.close();

    fill(1);
    QVERIFY_THROWS_EXCEPTION(core::RuntimeError,
                             update::openDrinkDatabase(opened, program_->databasePath()));
    try {
        update::openDrinkDatabase(opened, program_->databasePath());
    } catch (const core::RuntimeError& failure) {
        QCOMPARE(failure.description(),
                 QStringLiteral("The table %1 holds %2 rows; a drink database may hold at most %3.")
                     .arg(table)
                     .arg(limit + 1)
                     .arg(limit));
    }
}

void TestDrinkDatabaseFile::totalsHoldAtStartUp_data()
{
    QTest::addColumn<QString>("statements"); // run on the sample
    QTest::addColumn<QString>("reason");     // empty: opened
    // Toasts at their own limit, as many as fill their category exactly.
    const qint64 perToast = update::limits::kToastCharacters;
    const QString fullCategory =
        QStringLiteral("DELETE FROM Toasts; INSERT INTO Toasts (CatID, Toast) WITH RECURSIVE "
                       "n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "SELECT 5, printf('%.*c', %2, 't') FROM n")
            .arg(update::limits::kToastCategoryCharacters / perToast)
            .arg(perToast);
    QTest::newRow("a toast category at its limit") << fullCategory << "";
    QTest::newRow("a toast category one over")
        << fullCategory + QStringLiteral(";INSERT INTO Toasts (CatID, Toast) VALUES (5, '!')")
        << QStringLiteral("The toasts of toast category 5 hold %1 characters in all")
               .arg(update::limits::kToastCategoryCharacters + 1);
    // Every drink within its own limits, and more text than a drink database may hold in all.
    const qint64 notes = update::limits::kRecipeCharacters;
    QTest::newRow("the whole file over")
        << QStringLiteral("INSERT INTO Drinks (ID, Name, Notes) WITH RECURSIVE n(i) AS "
                          "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                          "SELECT 100 + i, 'Drink ' || i, printf('%.*c', %2, 'n') FROM n")
               .arg(update::limits::kDatabaseCharacters / notes + 1)
               .arg(notes)
        << QStringLiteral("a drink database may hold at most %1.")
               .arg(update::limits::kDatabaseCharacters);
}

void TestDrinkDatabaseFile::totalsHoldAtStartUp()
{
    QFETCH(QString, statements);
    QFETCH(QString, reason);
    program_->writeDatabase(sample());
    {
        db::Connection database;
        database.open(program_->databasePath(), db::Connection::Mode::Create);
        database.execute(statements);
    }
    db::Connection opened;
    try {
        update::openDrinkDatabase(opened, program_->databasePath());
        QVERIFY2(reason.isEmpty(), "opened");
    } catch (const core::RuntimeError& failure) {
        QVERIFY2(!reason.isEmpty(), qPrintable(failure.description()));
        QVERIFY2(failure.description().contains(reason), qPrintable(failure.description()));
    }
}

void TestDrinkDatabaseFile::leftoversOfInterruptedImportsAreRemoved()
{
    program_->writeDatabase(sample());
    const QString database = program_->databasePath();
    const QByteArray current = fileBytes(database);
    QVERIFY(QFile::copy(database, database + QStringLiteral(".bak")));
    const QStringList leftovers = {QStringLiteral(".new"), QStringLiteral(".new-journal"),
                                   QStringLiteral(".bak.new")};
    for (const QString& suffix : leftovers) {
        QFile file(database + suffix);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("left by an import that was killed");
    }
    // A work folder of a process that has ended, and one of this process, still running.
    const QString dead =
        QDir(update::workFolderPlace()).filePath(QStringLiteral("%1-AbCdEf").arg(endedProcess()));
    QVERIFY(QDir().mkpath(dead + QStringLiteral("/inside")));
    const update::WorkFolder running;
    QVERIFY(running.isValid());

    program_->startProgram();
    QVERIFY(boxes_.messages().isEmpty());
    for (const QString& suffix : leftovers)
        QVERIFY2(!QFile::exists(database + suffix), qPrintable(suffix));
    QVERIFY(!QFileInfo::exists(dead));
    QVERIFY(QFileInfo::exists(QFileInfo(running.filePath(QStringLiteral("x"))).path()));
    QCOMPARE(fileBytes(database), current);
    QCOMPARE(fileBytes(database + QStringLiteral(".bak")), current);
    QVERIFY(program_->connection().isOpen());
}

void TestDrinkDatabaseFile::cleanUpNeverFollowsALink()
{
    program_->writeDatabase(sample());
    // Links named like a dead import's work folder, where the program keeps them and in the
    // shared temporary folder, lead to a folder of someone else's files.
    const QTemporaryDir victim;
    const QString precious = victim.filePath(QStringLiteral("precious.txt"));
    QFile file(precious);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not the program's");
    file.close();
    const qint64 dead = endedProcess();
    const QStringList links = {
        QDir(update::workFolderPlace()).filePath(QStringLiteral("%1-AbCdEf").arg(dead)),
        QDir::temp().filePath(QStringLiteral("tappolin-import-%1-AbCdEf").arg(dead))};
    for (const QString& link : links)
        QVERIFY(QFile::link(victim.path(), link));

    program_->startProgram();
    QVERIFY(QFile::exists(precious));
    for (const QString& link : links) {
        QVERIFY2(QFileInfo(link).isSymLink(), qPrintable(link));
        QFile::remove(link);
    }
}

QTEST_MAIN(TestDrinkDatabaseFile)
#include "test_drink_database_file.moc"
