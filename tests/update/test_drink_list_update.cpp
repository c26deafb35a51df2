#include "core/file_dialog.h"
#include "db/connection.h"
#include "db/query_runner.h"
#include "jet_fixture.h"
#include "support/fixture_database.h"
#include "support/message_recorder.h"
#include "support/program_folder.h"
#include "update/drink_data.h"
#include "update/drink_list_import.h"
#include "update/drink_list_update.h"
#include "update/import_failure.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>

using namespace jetfixture;

Q_DECLARE_METATYPE(update::ImportStep)

namespace {

const QStringList kTables = {QStringLiteral("Glasses"),         QStringLiteral("DrinkCategories"),
                             QStringLiteral("Drinks"),          QStringLiteral("DrinkLookup"),
                             QStringLiteral("ToastCategories"), QStringLiteral("Toasts")};

QString dated(const QString& statements, const QString& date)
{
    return date.isEmpty()
               ? statements
               : statements + QStringLiteral(";INSERT INTO DataInfo VALUES ('%1')").arg(date);
}

// A shell script standing in for the reader program.
QString script(const QTemporaryDir& folder, const QString& body)
{
    QString path = folder.filePath(QStringLiteral("reader.sh"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("#!/bin/sh\n" + body.toUtf8() + "\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

// The drink-list update: a Jet file the user picks replaces the drink database, whole or
// not at all.
class TestDrinkListUpdate : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void newerFileArrivesRowForRow();
    void fileWithoutToastsKeepsTheCurrentOnes();
    void datesDecide_data();
    void datesDecide();
    void badInputIsRefusedWithItsReason_data();
    void badInputIsRefusedWithItsReason();
    void failureAtEachStepLeavesTheDatabaseAsItWas_data();
    void failureAtEachStepLeavesTheDatabaseAsItWas();
    void misbehavingReaderIsContained_data();
    void misbehavingReaderIsContained();
    void slowReadShowsProgressAndKeepsTheProgramResponsive();
    void flowShowsTheMessages_data();
    void flowShowsTheMessages();
    void cancelDoesNothing();
    void jetDatabaseWorksAtStartUp();
    void damagedJetDatabaseAtStartUpIsReported();

private:
    // The current database of the program folder: the sample, dated as given.
    void writeCurrent(const QString& date = QStringLiteral("2000-01-01"));

    std::unique_ptr<ProgramFolder> program_;
    QTemporaryDir work_;
    MessageRecorder boxes_;
};

void TestDrinkListUpdate::init()
{
    boxes_.clear();
    program_ = std::make_unique<ProgramFolder>();
}

void TestDrinkListUpdate::cleanup()
{
    core::FileDialog::setHandler({});
    program_.reset();
}

void TestDrinkListUpdate::writeCurrent(const QString& date)
{
    program_->writeDatabase(dated(fixture::sampleContent(), date));
}

void TestDrinkListUpdate::newerFileArrivesRowForRow()
{
    writeCurrent();
    const QByteArray before = fileBytes(program_->databasePath());
    // The program goes on with its open connection while the file is replaced.
    db::Connection open;
    open.open(program_->databasePath());

    const QString source = work_.filePath(QStringLiteral("source.sqlite"));
    const QString jet = work_.filePath(QStringLiteral("new.mdb"));
    QVERIFY(writeJet(source, richContent(), jet, QStringLiteral("2026-01-31")));
    QCOMPARE(update::importDrinkList(program_->path(), jet), update::ImportResult::Imported);

    for (const QString& table : kTables)
        QCOMPARE(tableRows(program_->databasePath(), table), tableRows(source, table));
    QCOMPARE(tableRows(program_->databasePath(), QStringLiteral("DataInfo")),
             QStringList{QStringLiteral("'2026-01-31'")});
    QCOMPARE(fileBytes(program_->databasePath() + QStringLiteral(".bak")), before);
    QVERIFY(!QFile::exists(program_->databasePath() + QStringLiteral(".new")));

    db::Statement old = open.prepare(QStringLiteral("SELECT count(*) FROM Drinks"));
    QVERIFY(old.step());
    QCOMPARE(old.value(0).asText(), QStringLiteral("4"));
}

void TestDrinkListUpdate::fileWithoutToastsKeepsTheCurrentOnes()
{
    writeCurrent();
    const QStringList toastTables = {QStringLiteral("ToastCategories"), QStringLiteral("Toasts")};
    QStringList currentToasts;
    for (const QString& table : toastTables)
        currentToasts << tableRows(program_->databasePath(), table);
    QVERIFY(!currentToasts.isEmpty());

    const QString source = work_.filePath(QStringLiteral("drinks-only.sqlite"));
    const QString jet = work_.filePath(QStringLiteral("drinks-only.mdb"));
    QVERIFY(writeJet(
        source, richContent() + QStringLiteral(";DROP TABLE Toasts;DROP TABLE ToastCategories"),
        jet, QStringLiteral("2026-01-31")));
    QCOMPARE(update::importDrinkList(program_->path(), jet), update::ImportResult::Imported);

    QCOMPARE(tableRows(program_->databasePath(), QStringLiteral("Drinks")),
             tableRows(source, QStringLiteral("Drinks")));
    QStringList keptToasts;
    for (const QString& table : toastTables)
        keptToasts << tableRows(program_->databasePath(), table);
    QCOMPARE(keptToasts, currentToasts);
}

void TestDrinkListUpdate::datesDecide_data()
{
    QTest::addColumn<QString>("currentDate"); // empty: the current database has none
    QTest::addColumn<QString>("fileDate");    // empty: the file has no date record
    QTest::addColumn<QDateTime>("fileTime");  // the file's modification time
    QTest::addColumn<bool>("older");

    const QDateTime longAgo(QDate(2001, 5, 1), QTime(12, 0), QTimeZone::utc());
    const QDateTime recently = QDateTime::currentDateTimeUtc();
    QTest::newRow("record before the current date") << "2025-12-12"
                                                    << "2025-06-01" << recently << true;
    QTest::newRow("record after the current date") << "2025-12-12"
                                                   << "2025-12-13" << longAgo << false;
    QTest::newRow("same date") << "2025-12-12"
                               << "2025-12-12" << longAgo << false;
    QTest::newRow("no record, changed before") << "2025-12-12"
                                               << "" << longAgo << true;
    QTest::newRow("no record, changed after") << "2001-04-30"
                                              << "" << longAgo << false;
    QTest::newRow("current without a date") << ""
                                            << "1990-01-01" << longAgo << false;
    QTest::newRow("date and time") << "2025-12-12T10:00:00Z"
                                   << "2025-12-12T09:59:59Z" << recently << true;
}

void TestDrinkListUpdate::datesDecide()
{
    QFETCH(QString, currentDate);
    QFETCH(QString, fileDate);
    QFETCH(QDateTime, fileTime);
    QFETCH(bool, older);

    writeCurrent(currentDate);
    const QByteArray before = fileBytes(program_->databasePath());
    const QString jet = work_.filePath(QStringLiteral("dated.mdb"));
    QVERIFY(writeJet(work_.filePath(QStringLiteral("dated.sqlite")), richContent(), jet, fileDate));
    QFile file(jet);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(fileTime, QFileDevice::FileModificationTime));
    file.close();

    const update::ImportResult result = update::importDrinkList(program_->path(), jet);
    QCOMPARE(result == update::ImportResult::Older, older);
    if (older) {
        QCOMPARE(fileBytes(program_->databasePath()), before);
        return;
    }
    // The imported database records the date it was judged by.
    const QString recorded = fileDate.isEmpty() ? fileTime.toUTC().toString(Qt::ISODate) : fileDate;
    QCOMPARE(tableRows(program_->databasePath(), QStringLiteral("DataInfo")),
             QStringList{QLatin1Char('\'') + recorded + QLatin1Char('\'')});
}

void TestDrinkListUpdate::badInputIsRefusedWithItsReason_data()
{
    QTest::addColumn<QString>("content"); // statements for the file's tables
    QTest::addColumn<QString>("damage");  // what is done to the file afterwards
    QTest::addColumn<QString>("reason");  // what the reason must say

    const QString sample = fixture::sampleContent();
    const QString loose = fixture::looseSchema() + QStringLiteral(R"sql(
INSERT INTO Glasses VALUES (1, 'Cocktail glass', 'cocktail.png');
INSERT INTO DrinkCategories VALUES (3, 'Gin');
INSERT INTO Drinks VALUES (1, 'Martini', 1, 'gin', 'Stir.');
INSERT INTO DrinkLookup VALUES (1, 3);
INSERT INTO ToastCategories VALUES (0, 'Irish');
INSERT INTO Toasts VALUES (1, 0, 'Slainte!');
)sql");
    QTest::newRow("not a Jet file") << ""
                                    << "text"
                                    << "not an Access (Jet) database";
    QTest::newRow("no such file") << ""
                                  << "missing"
                                  << "does not exist";
    QTest::newRow("a folder") << ""
                              << "folder"
                              << "folder, not of a file";
    QTest::newRow("unreadable") << ""
                                << "unreadable"
                                << "cannot be read";
    QTest::newRow("huge") << sample << "huge"
                          << "larger than 512 MiB";
    QTest::newRow("cut inside the header") << sample << "cut:1000"
                                           << "too short";
    QTest::newRow("cut before the catalog") << sample << "cut:8192"
                                            << "list of tables";
    QTest::newRow("catalog overwritten") << sample << "zero:8192"
                                         << "list of tables";
    QTest::newRow("table definition overwritten")
        << sample << "zero:12288"
        << "definition of the table Glasses cannot be read";
    QTest::newRow("missing table") << sample + "DROP TABLE DrinkLookup"
                                   << ""
                                   << "The file has no table DrinkLookup.";
    QTest::newRow("missing column") << sample + "ALTER TABLE Drinks DROP COLUMN Notes"
                                    << ""
                                    << "The table Drinks has no column Notes.";
    QTest::newRow("toasts without categories") << sample + "DROP TABLE ToastCategories"
                                               << ""
                                               << "has a table Toasts but no table ToastCategories";
    QTest::newRow("text key") << loose + "UPDATE Drinks SET ID = 'one'"
                              << ""
                              << "Drinks.ID must hold whole numbers; row 1 holds 'one'.";
    QTest::newRow("fractional key") << loose + "UPDATE DrinkLookup SET CatID = 3.5"
                                    << ""
                                    << "DrinkLookup.CatID must hold whole numbers";
    QTest::newRow("number for a name") << loose + "UPDATE Glasses SET Name = 12"
                                       << ""
                                       << "Glasses.Name must hold text; row 1 holds 12.";
    QTest::newRow("Null key") << loose + "INSERT INTO Drinks VALUES (NULL, 'Nameless', 1, '', '')"
                              << ""
                              << "Drinks.ID is empty (Null) in row 2";
    QTest::newRow("Null name") << loose + "UPDATE DrinkCategories SET Category = NULL"
                               << ""
                               << "DrinkCategories.Category is empty (Null) in row 1";
    QTest::newRow("drink category key too large")
        << loose + "UPDATE DrinkCategories SET ID = 10000"
        << ""
        << "DrinkCategories.ID must lie between 1 and 9999";
    QTest::newRow("drink category key 0") << loose + "UPDATE DrinkCategories SET ID = 0"
                                          << ""
                                          << "DrinkCategories.ID must lie between 1 and 9999";
    QTest::newRow("negative toast category key")
        << loose + "UPDATE ToastCategories SET ID = -1"
        << ""
        << "ToastCategories.ID must lie between 0 and 2147473647";
    QTest::newRow("toast category key too large")
        << loose + "UPDATE ToastCategories SET ID = 2147473648"
        << ""
        << "ToastCategories.ID must lie between 0 and 2147473647";
    QTest::newRow("duplicate key") << loose + "INSERT INTO Drinks VALUES (1, 'Again', 1, '', '')"
                                   << ""
                                   << "Drinks.ID 1 appears more than once";
    QTest::newRow("unknown glass") << loose + "UPDATE Drinks SET GlassID = 7"
                                   << ""
                                   << "Row 1 of Drinks names glass 7, which is not in Glasses.";
    QTest::newRow("bad date record") << sample + "INSERT INTO DataInfo VALUES ('next Tuesday')"
                                     << ""
                                     << "\"next Tuesday\", is not a date";
    QTest::newRow("program folder cannot be written") << sample << "blocked"
                                                      << "cannot be written";
}

void TestDrinkListUpdate::badInputIsRefusedWithItsReason()
{
    QFETCH(QString, content);
    QFETCH(QString, damage);
    QFETCH(QString, reason);

    writeCurrent();
    const QByteArray before = fileBytes(program_->databasePath());
    QTemporaryDir work;
    QString jet = work.filePath(QStringLiteral("bad.mdb"));
    if (!content.isEmpty())
        QVERIFY(writeJet(work.filePath(QStringLiteral("bad.sqlite")), content, jet));
    QFile file(jet);
    if (damage == QLatin1String("text")) {
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Name,Glass\nMartini,Cocktail glass\n");
    } else if (damage == QLatin1String("folder")) {
        QVERIFY(QDir(work.path()).mkpath(QStringLiteral("bad.mdb")));
    } else if (damage == QLatin1String("unreadable")) {
        jet = QStringLiteral("/proc/self/mem"); // opens, but reading its start fails
    } else if (damage == QLatin1String("huge")) {
        QVERIFY(file.resize(update::kMaxImportBytes + 4096)); // sparse: costs no disk space
    } else if (damage.startsWith(QLatin1String("cut:"))) {
        QVERIFY(file.resize(damage.mid(4).toLongLong()));
    } else if (damage.startsWith(QLatin1String("zero:"))) {
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(damage.mid(5).toLongLong()));
        file.write(QByteArray(4096, '\xA5'));
    } else if (damage == QLatin1String("blocked")) {
        const QString inTheWay = program_->databasePath() + QStringLiteral(".new");
        QVERIFY(QDir().mkpath(inTheWay + QStringLiteral("/something")));
    }
    file.close();

    try {
        update::importDrinkList(program_->path(), jet);
        QFAIL("the import went through");
    } catch (const update::ImportFailure& failure) {
        QVERIFY2(failure.reason().contains(reason), qPrintable(failure.reason()));
    }
    QCOMPARE(fileBytes(program_->databasePath()), before);
    QVERIFY(!QFile::exists(program_->databasePath() + QStringLiteral(".bak")));
}

void TestDrinkListUpdate::failureAtEachStepLeavesTheDatabaseAsItWas_data()
{
    QTest::addColumn<update::ImportStep>("step");
    QTest::newRow("checking the file") << update::ImportStep::CheckFile;
    QTest::newRow("reading the file") << update::ImportStep::ReadFile;
    QTest::newRow("comparing dates") << update::ImportStep::CompareDates;
    QTest::newRow("writing the new database") << update::ImportStep::WriteNewDatabase;
    QTest::newRow("checking the new database") << update::ImportStep::CheckNewDatabase;
    QTest::newRow("keeping the backup") << update::ImportStep::KeepBackup;
    QTest::newRow("replacing") << update::ImportStep::Replace;
}

void TestDrinkListUpdate::failureAtEachStepLeavesTheDatabaseAsItWas()
{
    QFETCH(update::ImportStep, step);
    writeCurrent();
    const QByteArray before = fileBytes(program_->databasePath());
    const QString jet = work_.filePath(QStringLiteral("good.mdb"));
    QVERIFY(writeJet(work_.filePath(QStringLiteral("good.sqlite")), richContent(), jet,
                     QStringLiteral("2026-01-31")));

    update::ImportOptions options;
    QList<update::ImportStep> reached;
    options.beforeStep = [&](update::ImportStep now) {
        reached << now;
        if (now == step)
            throw std::runtime_error("the disk is full");
    };
    try {
        update::importDrinkList(program_->path(), jet, options);
        QFAIL("the import went through");
    } catch (const update::ImportFailure& failure) {
        QVERIFY2(failure.reason().contains(QLatin1String("the disk is full")),
                 qPrintable(failure.reason()));
    }
    QCOMPARE(reached.last(), step);
    QCOMPARE(fileBytes(program_->databasePath()), before);
    QVERIFY(!QFile::exists(program_->databasePath() + QStringLiteral(".new")));

    // The same import then goes through: nothing of the failed one is in its way.
    QCOMPARE(update::importDrinkList(program_->path(), jet), update::ImportResult::Imported);
    QCOMPARE(tableRows(program_->databasePath(), QStringLiteral("Drinks")),
             tableRows(work_.filePath(QStringLiteral("good.sqlite")), QStringLiteral("Drinks")));
}

void TestDrinkListUpdate::misbehavingReaderIsContained_data()
{
    QTest::addColumn<QString>("body"); // the stand-in reader's script
    QTest::addColumn<QString>("reason");
    QTest::newRow("crashes") << "kill -SEGV $$"
                             << "stopped unexpectedly";
    QTest::newRow("hangs") << "exec sleep 60"
                           << "took longer than 1 seconds";
    QTest::newRow("fails without a word") << "exit 3"
                                          << "ended with status 3";
    QTest::newRow("says why")
        << "echo 'noise' >&2; echo 'tappolin-mdb-import: the pages are odd' >&2; exit 1"
        << "The pages are odd.";
    QTest::newRow("writes rubbish") << "echo rubbish > \"$2\""
                                    << "not a database";
    QTest::newRow("writes nothing") << "exit 0"
                                    << "The reader wrote nothing.";
    QTest::newRow("cannot start") << ""
                                  << "could not be started";
}

void TestDrinkListUpdate::misbehavingReaderIsContained()
{
    QFETCH(QString, body);
    QFETCH(QString, reason);
    writeCurrent();
    const QByteArray before = fileBytes(program_->databasePath());
    const QString jet = work_.filePath(QStringLiteral("good.mdb"));
    QVERIFY(writeJet(work_.filePath(QStringLiteral("good.sqlite")), richContent(), jet));

    QTemporaryDir scripts;
    update::ImportOptions options;
    options.reader.program =
        body.isEmpty() ? scripts.filePath(QStringLiteral("no-such-reader")) : script(scripts, body);
    options.reader.timeLimitMs = 1000;
    try {
        update::importDrinkList(program_->path(), jet, options);
        QFAIL("the import went through");
    } catch (const update::ImportFailure& failure) {
        QVERIFY2(failure.reason().contains(reason), qPrintable(failure.reason()));
    }
    QCOMPARE(fileBytes(program_->databasePath()), before);
}

void TestDrinkListUpdate::slowReadShowsProgressAndKeepsTheProgramResponsive()
{
    writeCurrent();
    const QString source = work_.filePath(QStringLiteral("slow.sqlite"));
    const QString jet = work_.filePath(QStringLiteral("slow.mdb"));
    QVERIFY(writeJet(source, richContent(), jet));
    QTemporaryDir scripts;
    update::ImportOptions options;
    options.reader.program = script(scripts, QStringLiteral("sleep 1.5; exec '%1' \"$@\"")
                                                 .arg(tool(QStringLiteral("tappolin-mdb-import"))));

    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(50);
    bool progressShown = false;
    QTimer::singleShot(1000, [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            progressShown =
                progressShown || (qobject_cast<QProgressDialog*>(window) && window->isVisible());
    });
    QElapsedTimer elapsed;
    elapsed.start();
    QCOMPARE(update::importDrinkList(program_->path(), jet, options),
             update::ImportResult::Imported);
    QVERIFY(progressShown);
    // Timers kept firing while the reader ran: the event loop was never blocked.
    QVERIFY2(ticks >= 15, qPrintable(QString::number(ticks)));
    QVERIFY(elapsed.elapsed() >= 1500);
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY(!(qobject_cast<QProgressDialog*>(window) && window->isVisible()));
}

void TestDrinkListUpdate::flowShowsTheMessages_data()
{
    QTest::addColumn<QString>("fileDate");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("title");

    const QString rich = richContent();
    QTest::newRow("newer") << "2030-01-01" << rich
                           << "Import completed.  It is suggested that you restart the Orvane "
                              "Tappolin to take full advantage of all the changes."
                           << "Import completed";
    QTest::newRow("older") << "1999-01-01" << rich
                           << "The file you selected is older than your current drink database."
                           << "Older file";
    QTest::newRow("bad")
        << "2030-01-01" << rich + ";DROP TABLE Glasses"
        << "Could not import the new database.\r\n\r\nThe file has no table Glasses."
        << "Orvane Tappolins Duvud";
}

void TestDrinkListUpdate::flowShowsTheMessages()
{
    QFETCH(QString, fileDate);
    QFETCH(QString, content);
    QFETCH(QString, prompt);
    QFETCH(QString, title);
    writeCurrent();
    QString jet = work_.filePath(QStringLiteral("picked.mdb"));
    QVERIFY(writeJet(work_.filePath(QStringLiteral("picked.sqlite")), content, jet, fileDate));
    core::FileDialog::setHandler([&](const core::FileRequest&) { return jet; });

    update::updateDrinkList(nullptr, program_->path());
    QCOMPARE(boxes_.messages().size(), 1);
    QCOMPARE(boxes_.messages().first().prompt, prompt);
    QCOMPARE(boxes_.messages().first().title, title);
}

void TestDrinkListUpdate::cancelDoesNothing()
{
    writeCurrent();
    const QByteArray before = fileBytes(program_->databasePath());
    const QStringList filesBefore =
        QDir(program_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QList<core::FileRequest> requests;
    core::FileDialog::setHandler([&](const core::FileRequest& request) {
        requests << request;
        return QString();
    });

    update::updateDrinkList(nullptr, program_->path());
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().filter, QStringLiteral("*.mdb (*.mdb)"));
    QCOMPARE(requests.first().directory, QStringLiteral("/"));
    QVERIFY(boxes_.messages().isEmpty());
    QCOMPARE(fileBytes(program_->databasePath()), before);
    QCOMPARE(QDir(program_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             filesBefore);
}

void TestDrinkListUpdate::jetDatabaseWorksAtStartUp()
{
    const QString source = work_.filePath(QStringLiteral("earlier.sqlite"));
    QVERIFY(writeJet(source, richContent(), program_->databasePath()));
    program_->startProgram();
    QVERIFY2(boxes_.messages().isEmpty(), qPrintable(boxes_.messages()
                                                         .value(0)
                                                         .prompt.replace(QLatin1Char('\r'), ' ')
                                                         .replace(QLatin1Char('\n'), ' ')));
    QVERIFY(program_->connection().isOpen());

    // The program's own statements give what the SQLite version of the data gives.
    db::Connection reference;
    reference.open(source);
    const QStringList statements = {
        QStringLiteral("SELECT Category, ID FROM DrinkCategories"),
        QStringLiteral("SELECT Drinks.* FROM Drinks INNER JOIN DrinkLookup ON Drinks.ID = "
                       "DrinkLookup.DrinkID WHERE CatID = 9999 ORDER BY Drinks.Name"),
        QStringLiteral("SELECT * FROM Drinks WHERE Name LIKE '%' || 'ña' || '%'"),
        QStringLiteral("SELECT * FROM Toasts WHERE CatID = 2147473647"),
        QStringLiteral("SELECT ImgLoc FROM Glasses WHERE ID = 2"),
    };
    for (const QString& sql : statements) {
        db::Statement ours = program_->connection().prepare(sql);
        db::Statement theirs = reference.prepare(sql);
        int rows = 0;
        for (;;) {
            const bool more = ours.step();
            QCOMPARE(more, theirs.step());
            if (!more)
                break;
            ++rows;
            for (int column = 0; column < ours.columnCount(); ++column) {
                QCOMPARE(ours.value(column).isNull(), theirs.value(column).isNull());
                if (!ours.value(column).isNull())
                    QCOMPARE(ours.value(column).asText(), theirs.value(column).asText());
            }
        }
        QVERIFY2(rows > 0, qPrintable(sql));
    }
    // Read-only: the user's file is never written through this connection.
    QVERIFY_THROWS_EXCEPTION(core::RuntimeError,
                             program_->connection().execute(QStringLiteral("DELETE FROM Drinks")));
}

void TestDrinkListUpdate::damagedJetDatabaseAtStartUpIsReported()
{
    QVERIFY(writeJet(work_.filePath(QStringLiteral("broken.sqlite")),
                     fixture::looseSchema() + QStringLiteral(R"sql(
INSERT INTO Glasses VALUES (1, 'Cocktail glass', 'cocktail.png');
INSERT INTO DrinkCategories VALUES (12000, 'Gin');
INSERT INTO Drinks VALUES (1, 'Martini', 1, 'gin', 'Stir.');
INSERT INTO DrinkLookup VALUES (1, 12000);
)sql"),
                     program_->databasePath()));
    program_->startProgram();
    QVERIFY(!boxes_.messages().isEmpty());
    QVERIFY2(boxes_.messages().first().prompt.contains(
                 QLatin1String("DrinkCategories.ID must lie between 1 and 9999")),
             qPrintable(boxes_.messages().first().prompt));
}

QTEST_MAIN(TestDrinkListUpdate)
#include "test_drink_list_update.moc"
