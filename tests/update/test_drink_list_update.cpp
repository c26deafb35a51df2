/*
 * Drives the drink-list import end to end by building Jet files from SQLite statements with
 * writeJet, sometimes damaging their bytes or file attributes, then calling
 * update::importDrinkList directly or update::updateDrinkList through the file dialog handler.
 * init gives each test a fresh ProgramFolder and an empty message recorder, writeCurrent puts a
 * dated current database in it, and cleanup clears the file dialog handler. Refused or failed
 * imports are checked by comparing the current database's bytes with a copy taken beforehand and
 * by looking for leftover .new, .bak and journal files. Later tests cover the asynchronous flow:
 * progress dialog, cancelling, closing the owner, quitting, and a Jet database used at start-up.
 */
#include "app/main_window.h"
#include "core/file_dialog.h"
#include "db/connection.h"
#include "db/query_runner.h"
#include "jet_fixture.h"
#include "support/file_bytes.h"
#include "support/fixture_database.h"
#include "support/message_recorder.h"
#include "support/program_folder.h"
#include "update/drink_data.h"
#include "update/drink_limits.h"
#include "update/drink_list_import.h"
#include "update/drink_list_update.h"
#include "update/import_failure.h"
#include "update/import_leftovers.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>
#include <QTreeView>
#include <cstring>
#include <limits>
#include <sys/stat.h>

using namespace jetfixture;

// Lets ImportStep values sit in a QTest data column, which needs a registered metatype for
// QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(update::ImportStep)

namespace {

// The tables compared row for row after a successful import; DataInfo is left out because its row
// is the date the import judged by, checked on its own.
const QStringList kTables = {QStringLiteral("Glasses"),         QStringLiteral("DrinkCategories"),
                             QStringLiteral("Drinks"),          QStringLiteral("DrinkLookup"),
                             QStringLiteral("ToastCategories"), QStringLiteral("Toasts"),
                             QStringLiteral("OtherNames")};

// An empty date leaves the statements as they are, so the database gets no DataInfo row and counts
// as undated. Example: dated("X", "2000-01-01") gives "X;INSERT INTO DataInfo VALUES
// ('2000-01-01')".
QString dated(const QString& statements, const QString& date)
{
    return date.isEmpty()
               ? statements
               : statements + QStringLiteral(";INSERT INTO DataInfo VALUES ('%1')").arg(date);
}

// A shell script standing in for the reader program.
QString script(const QTemporaryDir& folder, const QString& body)
{
    // The script is always named reader.sh inside the given folder, so a second call with the same
    // folder overwrites the first.
    QString path = folder.filePath(QStringLiteral("reader.sh"));
    QFile file(path);
    // An empty path is returned when the file cannot be created.
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // The shebang line lets the import start the file directly by its path; the body follows with
    // a closing newline.
    file.write("#!/bin/sh\n" + body.toUtf8() + "\n");
    file.close();
    // Owner read, write and execute are all the permissions set, enough for this process to run
    // it.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// A window that deletes itself when closed, as the main window does.
QWidget* closingOwner()
{
    // Created without a parent: WA_DeleteOnClose frees it when it closes, so callers must not
    // delete it themselves.
    auto* owner = new QWidget;
    owner->setAttribute(Qt::WA_DeleteOnClose);
    // Shown so it is a visible top-level window; quittingDuringAnUpdateStopsItCleanly relies on
    // closing it ending QApplication::exec.
    owner->show();
    return owner;
}

// Returns the first visible QProgressDialog among the top-level widgets, or null when none shows;
// tests use it both to wait for the dialog and to check that it has gone.
QProgressDialog* visibleProgress()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* progress = qobject_cast<QProgressDialog*>(window);
            progress && progress->isVisible())
            return progress;
    return nullptr;
}

// Where the first column of a table definition says its value starts within a row (table
// definitions start their column list at 63, 25 bytes a column, the offset at 21 of it), and a
// value far outside any row: libmdb then warns for each row and returns none.
constexpr qint64 kColumnDamageOffset = 63 + 21;
constexpr char kColumnDamage[] = "\xF0\x0F";

// Damages the table definition of Drinks in a Jet file: either its row count is raised by
// three, or the offsets of its columns are garbled so that libmdb reads none of its rows.
void damageDrinksDefinition(QFile& file, bool rowCount)
{
    // readAll reads from the current position; the callers open the file just before, so this is
    // the whole file.
    const QByteArray bytes = file.readAll();
    // The name is searched as UTF-16 code units: 11 characters, 22 bytes, taken from the u""
    // literal without its terminator.
    const QByteArray marker = QByteArray::fromRawData(reinterpret_cast<const char*>(u"Ingredients"),
                                                      22); // a column only Drinks has
    const qsizetype at = bytes.indexOf(marker);
    // A failing QVERIFY here returns from this helper only; the test is still marked failed.
    QVERIFY(at > 0);
    // Rounds down to the start of the 4096-byte page that holds the name; a name found at 20500
    // gives page 20480.
    const qsizetype page = at / 4096 * 4096;
    // The page must begin with the byte 0x02 before any fixed offset within it is overwritten;
    // otherwise the writes below would land in an unrelated page.
    QCOMPARE(bytes.at(page), '\x02');
    if (rowCount) {
        // Offset 16 of the page takes the four bytes 7, 0, 0, 0; with the sample's four drinks the
        // import then reports 7 rows expected and 4 readable.
        QVERIFY(file.seek(page + 16));
        file.write(QByteArray("\x07\x00\x00\x00", 4));
    } else {
        // 63 + 21 from the page start, where the first column's start offset lies.
        QVERIFY(file.seek(page + kColumnDamageOffset));
        file.write(QByteArray(kColumnDamage));
    }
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
    void fileWithoutOtherNamesHasNone();
    void datesDecide_data();
    void datesDecide();
    void jetDatesHaveTheirOutcome_data();
    void jetDatesHaveTheirOutcome();
    void badInputIsRefusedWithItsReason_data();
    void badInputIsRefusedWithItsReason();
    void limitsHoldInTheUpdate_data();
    void limitsHoldInTheUpdate();
    void symbolicLinkIsReplacedWhereItLeads();
    void linkToAnythingElseIsLeftAlone();
    void secondImportIsRefusedWhileTheFirstRuns();
    void failureAtEachStepLeavesTheDatabaseAsItWas_data();
    void failureAtEachStepLeavesTheDatabaseAsItWas();
    void misbehavingReaderIsContained_data();
    void misbehavingReaderIsContained();
    void slowReadShowsProgressAndKeepsTheProgramResponsive_data();
    void slowReadShowsProgressAndKeepsTheProgramResponsive();
    void closingTheOwnerDuringAnUpdateIsSafe_data();
    void closingTheOwnerDuringAnUpdateIsSafe();
    void quittingDuringAnUpdateStopsItCleanly();
    void readerEndsWithTheProgram();
    void flowShowsTheMessages_data();
    void flowShowsTheMessages();
    void cancelDoesNothing();
    void fileDialogShowsItsColumnsWhole();
    void jetDatabaseWorksAtStartUp();
    void damagedJetDatabaseAtStartUpIsReported();
    void endlessLongTextAtStartUpIsReported();

private:
    // The current database of the program folder: the sample, dated as given.
    void writeCurrent(const QString& date = QStringLiteral("2000-01-01"));
    // Makes the file dialog pick a good update file, read by a reader that first waits 1.5 s
    // (its script in scripts); returns the file's source tables.
    QString pickSlowUpdate(const QTemporaryDir& scripts, update::ImportOptions& options);

    // Replaced by init and released by cleanup, so each test works in a new ProgramFolder.
    std::unique_ptr<ProgramFolder> program_;
    // One temporary folder for the whole run, kept across tests; tests that leave odd entries
    // behind, such as a named pipe or a folder, use a QTemporaryDir of their own instead.
    QTemporaryDir work_;
    // Records the message boxes the program shows; init clears it so message counts start at zero
    // in each test.
    MessageRecorder boxes_;
};

void TestDrinkListUpdate::init()
{
    // Cleared first so checks such as one message, or none, see only this test's boxes.
    boxes_.clear();
    program_ = std::make_unique<ProgramFolder>();
}

void TestDrinkListUpdate::cleanup()
{
    // A handler left set would answer the next test's file dialog, and the handlers of
    // flowShowsTheMessages and cancelDoesNothing capture that test's locals by reference.
    core::FileDialog::setHandler({});
    program_.reset();
}

void TestDrinkListUpdate::writeCurrent(const QString& date)
{
    // The default 2000-01-01 lies before every file date the successful imports use, so those
    // files count as newer.
    program_->writeDatabase(dated(fixture::sampleContent(), date));
}

QString TestDrinkListUpdate::pickSlowUpdate(const QTemporaryDir& scripts,
                                            update::ImportOptions& options)
{
    // The SQLite source is returned so callers can compare the imported rows with it.
    QString source = work_.filePath(QStringLiteral("slow.sqlite"));
    const QString jet = work_.filePath(QStringLiteral("slow.mdb"));
    // An empty return tells the caller the file could not be written; every caller checks isEmpty.
    if (!writeJet(source, richContent(), jet))
        return {};
    // Every file request is answered with jet without showing a dialog; jet is captured by value,
    // so the handler outlives this function.
    core::FileDialog::setHandler([jet](const core::FileRequest&) -> const QString& { return jet; });
    // The script sleeps 1.5 s, then execs the real reader with the same arguments, so the read
    // takes at least 1.5 s and then succeeds; exec makes the reader take over the shell's process.
    options.reader.program = script(scripts, QStringLiteral("sleep 1.5; exec '%1' \"$@\"")
                                                 .arg(tool(QStringLiteral("tappolin-mdb-import"))));
    return source;
}

void TestDrinkListUpdate::newerFileArrivesRowForRow()
{
    writeCurrent();
    // Kept to compare with the .bak the import leaves beside the database.
    const QByteArray before = fileBytes(program_->databasePath());
    // The program goes on with its open connection while the file is replaced.
    db::Connection open;
    open.open(program_->databasePath());

    const QString source = work_.filePath(QStringLiteral("source.sqlite"));
    const QString jet = work_.filePath(QStringLiteral("new.mdb"));
    // Dated 2026-01-31, after the current 2000-01-01, so the file counts as newer.
    QVERIFY(writeJet(source, richContent(), jet, QStringLiteral("2026-01-31")));
    QCOMPARE(update::importDrinkList(program_->path(), jet), update::ImportResult::Imported);

    for (const QString& table : kTables)
        QCOMPARE(tableRows(program_->databasePath(), table), tableRows(source, table));
    // DataInfo holds exactly the file's date, quoted the way tableRows renders text.
    QCOMPARE(tableRows(program_->databasePath(), QStringLiteral("DataInfo")),
             QStringList{QStringLiteral("'2026-01-31'")});
    // The backup is a byte-for-byte copy of the database as it was before the import.
    QCOMPARE(fileBytes(program_->databasePath() + QStringLiteral(".bak")), before);
    // The staging .new file is gone once the import has gone through.
    QVERIFY(!QFile::exists(program_->databasePath() + QStringLiteral(".new")));

    // The connection opened before the import still answers with the old content: the sample's 4
    // drinks, not the new file's.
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
    // Guards that the sample has toasts at all, without which the comparison below would prove
    // nothing.
    QVERIFY(!currentToasts.isEmpty());

    const QString source = work_.filePath(QStringLiteral("drinks-only.sqlite"));
    const QString jet = work_.filePath(QStringLiteral("drinks-only.mdb"));
    // Both toast tables are dropped from the file; the import then keeps the current toasts.
    QVERIFY(writeJet(
        source, richContent() + QStringLiteral(";DROP TABLE Toasts;DROP TABLE ToastCategories"),
        jet, QStringLiteral("2026-01-31")));
    QCOMPARE(update::importDrinkList(program_->path(), jet), update::ImportResult::Imported);

    QCOMPARE(tableRows(program_->databasePath(), QStringLiteral("Drinks")),
             tableRows(source, QStringLiteral("Drinks")));
    QStringList keptToasts;
    for (const QString& table : toastTables)
        keptToasts << tableRows(program_->databasePath(), table);
    // Absent toast tables leave the current rows untouched, unlike an absent OtherNames, which the
    // next test sees emptied.
    QCOMPARE(keptToasts, currentToasts);
}

void TestDrinkListUpdate::fileWithoutOtherNamesHasNone()
{
    writeCurrent();
    const QString source = work_.filePath(QStringLiteral("no-other-names.sqlite"));
    const QString jet = work_.filePath(QStringLiteral("no-other-names.mdb"));
    QVERIFY(writeJet(source, richContent() + QStringLiteral(";DROP TABLE OtherNames"), jet,
                     QStringLiteral("2026-01-31")));
    QCOMPARE(update::importDrinkList(program_->path(), jet), update::ImportResult::Imported);
    QCOMPARE(tableRows(program_->databasePath(), QStringLiteral("Drinks")),
             tableRows(source, QStringLiteral("Drinks")));
    // A missing OtherNames ends as an empty table, not the current rows.
    QCOMPARE(tableRows(program_->databasePath(), QStringLiteral("OtherNames")), QStringList());
}

void TestDrinkListUpdate::datesDecide_data()
{
    QTest::addColumn<QString>("currentDate"); // empty: the current database has none
    QTest::addColumn<QString>("fileDate");    // empty: the file has no date record
    QTest::addColumn<QDateTime>("fileTime");  // the file's modification time
    QTest::addColumn<bool>("older");

    // 2001-05-01 12:00 UTC, used as the file's modification time where the record decides or where
    // that time should decide against a later current date.
    const QDateTime longAgo(QDate(2001, 5, 1), QTime(12, 0), QTimeZone::utc());
    const QDateTime recently = QDateTime::currentDateTimeUtc();
    // With a date record present the record decides: a recent modification time does not save a
    // record that lies before the current date.
    QTest::newRow("record before the current date") << "2025-12-12"
                                                    << "2025-06-01" << recently << true;
    QTest::newRow("record after the current date") << "2025-12-12"
                                                   << "2025-12-13" << longAgo << false;
    // Equal dates are not older, so the import goes ahead.
    QTest::newRow("same date") << "2025-12-12"
                               << "2025-12-12" << longAgo << false;
    // No record: the modification time of 2001-05-01 is compared with the current 2025-12-12 and
    // loses.
    QTest::newRow("no record, changed before") << "2025-12-12"
                                               << "" << longAgo << true;
    // No record: the modification time of 2001-05-01 comes after the current 2001-04-30, so the
    // file is newer.
    QTest::newRow("no record, changed after") << "2001-04-30"
                                              << "" << longAgo << false;
    // An undated current database lets any dated file in, even one from 1990.
    QTest::newRow("current without a date") << ""
                                            << "1990-01-01" << longAgo << false;
    // Times of day count: one second before the current date and time is older.
    QTest::newRow("date and time") << "2025-12-12T10:00:00Z"
                                   << "2025-12-12T09:59:59Z" << recently << true;
    // A database dated in the future would keep out every genuine update: it counts as
    // undated. Tomorrow is not the future (someone ahead of UTC may have dated it).
    QTest::newRow("current dated in the future") << "9999-12-31"
                                                 << "2025-01-01" << longAgo << false;
    // Tomorrow is computed in UTC at run time, so this row stays one day ahead whenever the test
    // runs.
    QTest::newRow("file dated tomorrow")
        << "2025-12-12" << QDateTime::currentDateTimeUtc().date().addDays(1).toString(Qt::ISODate)
        << longAgo << false;
}

void TestDrinkListUpdate::datesDecide()
{
    QFETCH(QString, currentDate);
    QFETCH(QString, fileDate);
    QFETCH(QDateTime, fileTime);
    QFETCH(bool, older);

    // An empty currentDate writes no DataInfo row.
    writeCurrent(currentDate);
    const QByteArray before = fileBytes(program_->databasePath());
    const QString jet = work_.filePath(QStringLiteral("dated.mdb"));
    QVERIFY(writeJet(work_.filePath(QStringLiteral("dated.sqlite")), richContent(), jet, fileDate));
    QFile file(jet);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The modification time is set after the file is written; it only matters for the rows with an
    // empty fileDate.
    QVERIFY(file.setFileTime(fileTime, QFileDevice::FileModificationTime));
    file.close();

    const update::ImportResult result = update::importDrinkList(program_->path(), jet);
    // Only whether the result is Older is checked here; a refusal would throw and fail the test.
    QCOMPARE(result == update::ImportResult::Older, older);
    if (older) {
        // An older file leaves the current database byte for byte as it was.
        QCOMPARE(fileBytes(program_->databasePath()), before);
        return;
    }
    // The imported database records the date it was judged by.
    const QString recorded = fileDate.isEmpty() ? fileTime.toUTC().toString(Qt::ISODate) : fileDate;
    QCOMPARE(tableRows(program_->databasePath(), QStringLiteral("DataInfo")),
             QStringList{QLatin1Char('\'') + recorded + QLatin1Char('\'')});
}

void TestDrinkListUpdate::jetDatesHaveTheirOutcome_data()
{
    // The file's date as a Jet date (days since 1899-12-30; before it, whole days count back
    // and the time of day forward), against a current database dated 2000-01-01 or undated.
    QTest::addColumn<QString>("currentDate"); // empty: the current database has none
    QTest::addColumn<double>("days");
    QTest::addColumn<QString>("outcome");  // "older", "recorded" or "refused"
    QTest::addColumn<QString>("expected"); // the date recorded, or the reason's words

    const QString current = QStringLiteral("2000-01-01");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // 45809.5 days after 1899-12-30 is 2025-06-01, and the half day gives 12:00.
    QTest::newRow("after the current date") << current << 45809.5 << "recorded"
                                            << "2025-06-01T12:00:00";
    // Before 1900 is still a date; against a current 2000-01-01 it is simply older.
    QTest::newRow("before 1900") << current << -18260.0 << "older"
                                 << "";
    QTest::newRow("the day Jet counts from") << current << 0.0 << "older"
                                             << "";
    QTest::newRow("first day Jet can hold") << current << -657434.0 << "older"
                                            << "";
    // -1.25: the whole part counts one day back to 1899-12-29 and the fraction 0.25 counts a
    // quarter day forward, giving 06:00.
    QTest::newRow("before 1900, undated current") << "" << -1.25 << "recorded"
                                                  << "1899-12-29T06:00:00";
    // -657434.75: the whole part reaches 0100-01-01, the earliest day accepted, and the 0.75
    // fraction gives 18:00; an undated current database takes it.
    QTest::newRow("first day Jet can hold, undated current") << "" << -657434.75 << "recorded"
                                                             << "0100-01-01T18:00:00";
    // 9999-12-31 is a valid date, so it is refused as lying in the future rather than as not a
    // date; one day more, in the last row, is out of range.
    QTest::newRow("year 9999") << current << 2958465.0 << "refused"
                               << "The file's date, 9999-12-31T00:00:00, lies in the future";
    // The reason quotes the raw value, printed as nan or inf.
    QTest::newRow("NaN") << current << nan << "refused"
                         << "DataInfo.DataDate in row 1 is not a date: it holds nan";
    QTest::newRow("infinity") << current << infinity << "refused"
                              << "DataInfo.DataDate in row 1 is not a date: it holds inf";
    // One day before the first day accepted: not a date at all.
    QTest::newRow("before the year 100") << current << -657435.0 << "refused"
                                         << "DataInfo.DataDate in row 1 is not a date";
    QTest::newRow("after the year 9999") << "" << 2958466.0 << "refused"
                                         << "DataInfo.DataDate in row 1 is not a date";
}

void TestDrinkListUpdate::jetDatesHaveTheirOutcome()
{
    QFETCH(QString, currentDate);
    QFETCH(double, days);
    QFETCH(QString, outcome);
    QFETCH(QString, expected);

    writeCurrent(currentDate);
    const QByteArray before = fileBytes(program_->databasePath());
    // The writer makes a Double column of a number; its type is then made Date/Time (0x08),
    // and the number, written as a marker, becomes the date (NaN included, which SQLite
    // cannot hold).
    const double marker = 1234.5678;
    const QString jet = work_.filePath(QStringLiteral("jet-date.mdb"));
    // 17 significant digits print the double exactly, so the REAL the writer stores is bit for bit
    // the marker.
    QVERIFY(writeJet(work_.filePath(QStringLiteral("jet-date.sqlite")),
                     richContent() + QStringLiteral(";DROP TABLE DataInfo; CREATE TABLE DataInfo "
                                                    "(DataDate REAL); INSERT INTO DataInfo "
                                                    "VALUES (%1)")
                                         .arg(marker, 0, 'g', 17),
                     jet));
    QByteArray bytes = fileBytes(jet);
    // The column name as UTF-16: 8 characters, 16 bytes.
    const QByteArray name = QByteArray::fromRawData(reinterpret_cast<const char*>(u"DataDate"), 16);
    const qsizetype column = bytes.indexOf(name);
    QVERIFY(column > 0);
    // Start of the 4096-byte page holding the column name, the table definition of DataInfo.
    const qsizetype definition = column / 4096 * 4096;
    QCOMPARE(bytes.at(definition), '\x02');
    // The column list starts at offset 63, so this byte belongs to the first and only column.
    QCOMPARE(bytes.at(definition + 63), '\x07'); // its only column: Double
    bytes[definition + 63] = '\x08';
    // The marker's bytes as this machine holds them in memory, which the search below must match.
    QByteArray markerBytes(sizeof marker, Qt::Uninitialized);
    std::memcpy(markerBytes.data(), &marker, sizeof marker);
    const qsizetype value = bytes.indexOf(markerBytes);
    QVERIFY(value > 0);
    // A second hit would make the overwrite ambiguous.
    QCOMPARE(bytes.indexOf(markerBytes, value + 1), -1);
    // days replaces the marker in place: both are doubles of the same size, so no other byte
    // moves.
    std::memcpy(bytes.data() + value, &days, sizeof days);
    QVERIFY(writeFileBytes(jet, bytes));

    try {
        const update::ImportResult result = update::importDrinkList(program_->path(), jet);
        // A refusal must throw; reaching this line when the row expects one fails the test.
        QVERIFY2(outcome != QLatin1String("refused"), "the import went through");
        QCOMPARE(result == update::ImportResult::Older, outcome == QLatin1String("older"));
    } catch (const update::ImportFailure& failure) {
        // A throw for a row that expects the import to go through fails with the reason as its
        // message.
        QVERIFY2(outcome == QLatin1String("refused"), qPrintable(failure.reason()));
        QVERIFY2(failure.reason().contains(expected), qPrintable(failure.reason()));
    }
    // Recorded rows check the stored date; older and refused rows check that the current database
    // is byte for byte unchanged.
    if (outcome == QLatin1String("recorded")) {
        QCOMPARE(tableRows(program_->databasePath(), QStringLiteral("DataInfo")),
                 QStringList{QLatin1Char('\'') + expected + QLatin1Char('\'')});
    } else {
        QCOMPARE(fileBytes(program_->databasePath()), before);
    }
}

void TestDrinkListUpdate::badInputIsRefusedWithItsReason_data()
{
    // An empty content means no Jet file is written, so the damage alone makes the input.
    QTest::addColumn<QString>("content"); // statements for the file's tables
    QTest::addColumn<QString>("damage");  // what is done to the file afterwards
    QTest::addColumn<QString>("reason");  // what the reason must say

    const QString sample =
        fixture::sampleContent() + QStringLiteral(";INSERT INTO DrinkLookup VALUES (3, 7);");
    // One row in each of six tables; the rows below change single values, so the reason names row
    // 1 or row 2 as its own message says.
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
    // With no content and a damage no branch handles, the path simply does not exist.
    QTest::newRow("no such file") << ""
                                  << "missing"
                                  << "does not exist";
    QTest::newRow("a folder") << ""
                              << "folder"
                              << "folder, not of a file";
    QTest::newRow("unreadable") << ""
                                << "unreadable"
                                << "cannot be read";
    // The sample is written and then the file is made larger than the import limit.
    QTest::newRow("huge") << sample << "huge"
                          << "larger than 512 MiB";
    // cut:N truncates the file to N bytes; 1000 lies inside the header.
    QTest::newRow("cut inside the header") << sample << "cut:1000"
                                           << "too short";
    QTest::newRow("cut before the catalog") << sample << "cut:8192"
                                            << "list of tables";
    // zero:N overwrites one 4096-byte page starting at N; 8192 holds what the import reads as the
    // list of tables.
    QTest::newRow("catalog overwritten") << sample << "zero:8192"
                                         << "list of tables";
    QTest::newRow("usage maps overwritten")
        << sample << "zero:12288"
        << "definition of the table MSysObjects is damaged: its pages cannot be found";
    // zero:20480 overwrites bytes 20480 to 24575, where the definition of Glasses lies in this
    // sample.
    QTest::newRow("table definition overwritten")
        << sample << "zero:20480"
        << "definition of the table Glasses cannot be read";
    // Jet keeps no checksums: a row offset one byte off shows only in a two-byte character cut.
    QTest::newRow("text start one byte off")
        << sample + "UPDATE DrinkCategories SET Category = 'Сезонные' WHERE ID = 7"
        << "cut-text:Сезонные"
        << "text in the table DrinkCategories, row 2, is damaged: it ends inside a character";
    QTest::newRow("missing table") << sample + "DROP TABLE DrinkLookup"
                                   << ""
                                   << "The file has no table DrinkLookup.";
    QTest::newRow("missing column") << sample + "ALTER TABLE Drinks DROP COLUMN Notes"
                                    << ""
                                    << "The table Drinks has no column Notes.";
    QTest::newRow("toasts without categories") << sample + "DROP TABLE ToastCategories"
                                               << ""
                                               << "has a table Toasts but no table ToastCategories";
    // loose lets a text key into Drinks.ID, so the import's own type check is what refuses it.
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
    // Drink category keys must lie between 1 and 9999; 10000 and 0 lie one past each end.
    QTest::newRow("drink category key too large")
        << loose + "UPDATE DrinkCategories SET ID = 10000"
        << ""
        << "DrinkCategories.ID must lie between 1 and 9999";
    QTest::newRow("drink category key 0") << loose + "UPDATE DrinkCategories SET ID = 0"
                                          << ""
                                          << "DrinkCategories.ID must lie between 1 and 9999";
    // Toast category keys must lie between 0 and 2147473647; -1 and 2147473648 lie one past each
    // end, while the loose content's category 0 is accepted.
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
    // Rows are written many at a time: the second 250 comes inside a batch.
    QTest::newRow("duplicate key among many rows")
        << loose +
               "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
               "INSERT INTO Drinks SELECT i, 'Drink ' || i, 1, '', '' FROM n; "
               "INSERT INTO Drinks VALUES (250, 'Again', 1, '', ''); "
               "WITH RECURSIVE n(i) AS (SELECT 401 UNION ALL SELECT i + 1 FROM n WHERE i < 700) "
               "INSERT INTO Drinks SELECT i, 'Drink ' || i, 1, '', '' FROM n"
        << ""
        << "Drinks.ID 250 appears more than once";
    QTest::newRow("unknown glass") << loose + "UPDATE Drinks SET GlassID = 7"
                                   << ""
                                   << "Row 1 of Drinks names glass 7, which is not in Glasses.";
    QTest::newRow("bad date record") << sample + "INSERT INTO DataInfo VALUES ('next Tuesday')"
                                     << ""
                                     << "\"next Tuesday\", is not a date";
    QTest::newRow("program folder cannot be written") << sample << "blocked"
                                                      << "cannot be written";
    QTest::newRow("named pipe") << ""
                                << "pipe"
                                << "not that of an ordinary file";
    // DrinkLookup is emptied too, so the refusal comes from Drinks being empty rather than from a
    // link to a missing drink.
    QTest::newRow("Drinks empty") << loose + "DELETE FROM Drinks; DELETE FROM DrinkLookup"
                                  << ""
                                  << "The table Drinks is empty; a drink database needs at least "
                                     "one drink.";
    QTest::newRow("DrinkCategories empty") << loose + "DELETE FROM DrinkCategories"
                                           << ""
                                           << "The table DrinkCategories is empty";
    QTest::newRow("link to a missing drink") << loose + "INSERT INTO DrinkLookup VALUES (9, 3)"
                                             << ""
                                             << "Row 2 of DrinkLookup names drink 9, which is not "
                                                "in Drinks.";
    QTest::newRow("link to a missing category")
        << loose + "INSERT INTO DrinkLookup VALUES (1, 8)"
        << ""
        << "Row 2 of DrinkLookup names category 8, which is not in DrinkCategories.";
    QTest::newRow("toast in a missing category") << loose + "INSERT INTO Toasts VALUES (2, 4, 'x')"
                                                 << ""
                                                 << "Row 2 of Toasts names category 4, which is "
                                                    "not in ToastCategories.";
    QTest::newRow("other name of a missing drink")
        << loose + "CREATE TABLE OtherNames (DrinkID, Name); "
                   "INSERT INTO OtherNames VALUES (1, 'Gin and It'), (9, 'Ghost')"
        << ""
        << "Row 2 of OtherNames names drink 9, which is not in Drinks.";
    QTest::newRow("other name without a drink key")
        << loose + "CREATE TABLE OtherNames (DrinkID, Name); "
                   "INSERT INTO OtherNames VALUES (NULL, 'Nobody''s')"
        << ""
        << "OtherNames.DrinkID is empty (Null) in row 1";
    QTest::newRow("other name that is empty") << loose + "CREATE TABLE OtherNames (DrinkID, Name); "
                                                         "INSERT INTO OtherNames VALUES (1, NULL)"
                                              << ""
                                              << "OtherNames.Name is empty (Null) in row 1";
    // A drink with no DrinkLookup row is in no category, and the reason names it by its name.
    QTest::newRow("drink in no category")
        << loose + "INSERT INTO Drinks VALUES (2, 'Orphan', 1, '', '')"
        << ""
        << "Row 2 of Drinks (\"Orphan\") is in no category";
    // Damages the Drinks definition so that it claims 7 rows while 4 can be read.
    QTest::newRow("more rows counted than found") << sample << "rowcount"
                                                  << "The table Drinks is damaged: it should hold "
                                                     "7 rows, but 4 can be read.";
    QTest::newRow("rows libmdb cannot read") << sample << "columns"
                                             << "The table Drinks is damaged";
    QTest::newRow("dated after tomorrow") << sample + "INSERT INTO DataInfo VALUES ('9999-12-31')"
                                          << ""
                                          << "The file's date, 9999-12-31, lies in the future";
    // The file has no date record, so its modification time, set three days ahead below, decides
    // and is refused.
    QTest::newRow("changed in the future, no date") << sample << "future"
                                                    << "(when it was last changed), lies in the "
                                                       "future";
    // The Jet file is good; the reader script writes a view where the data should be.
    QTest::newRow("a view in what the reader wrote")
        << ""
        << "view-reader"
        << "The file holds a view named \"Glasses\"; a drink database holds only tables";
}

void TestDrinkListUpdate::badInputIsRefusedWithItsReason()
{
    QFETCH(QString, content);
    QFETCH(QString, damage);
    QFETCH(QString, reason);

    writeCurrent();
    const QByteArray before = fileBytes(program_->databasePath());
    // A folder of its own for this row, so a pipe or a folder left at bad.mdb cannot reach other
    // rows.
    QTemporaryDir work;
    update::ImportOptions options;
    // Not const: the unreadable and view-reader damages point the import at another path.
    QString jet = work.filePath(QStringLiteral("bad.mdb"));
    if (!content.isEmpty())
        QVERIFY(writeJet(work.filePath(QStringLiteral("bad.sqlite")), content, jet));
    // Only the branches that write open the file; close below does nothing when it was never
    // opened.
    QFile file(jet);
    if (damage == QLatin1String("text")) {
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A line of comma-separated text, not a Jet file.
        file.write("Name,Glass\nMartini,Cocktail glass\n");
    } else if (damage == QLatin1String("folder")) {
        // A folder takes the file's name.
        QVERIFY(QDir(work.path()).mkpath(QStringLiteral("bad.mdb")));
    } else if (damage == QLatin1String("unreadable")) {
        jet = QStringLiteral("/proc/self/mem"); // opens, but reading its start fails
    } else if (damage == QLatin1String("huge")) {
        // One page over the limit; the import must refuse by size before reading.
        QVERIFY(file.resize(update::kMaxImportBytes + 4096)); // sparse: costs no disk space
    } else if (damage.startsWith(QLatin1String("cut:"))) {
        // Keeps the first N bytes; N comes after "cut:".
        QVERIFY(file.resize(damage.mid(4).toLongLong()));
    } else if (damage.startsWith(QLatin1String("zero:"))) {
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(damage.mid(5).toLongLong()));
        // Fills 4096 bytes from the given offset with 0xA5.
        file.write(QByteArray(4096, '\xA5'));
    } else if (damage == QLatin1String("pipe")) {
        // A named pipe at the path, readable and writable by the owner only.
        QCOMPARE(::mkfifo(QFile::encodeName(jet).constData(), 0600), 0);
    } else if (damage == QLatin1String("rowcount") || damage == QLatin1String("columns")) {
        QVERIFY(file.open(QIODevice::ReadWrite));
        damageDrinksDefinition(file, damage == QLatin1String("rowcount"));
    } else if (damage.startsWith(QLatin1String("cut-text:"))) {
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        // The helper must find the text and shift its start by one byte; the file keeps its size.
        QVERIFY(cutTextByOneByte(bytes, damage.mid(9)));
        QVERIFY(file.seek(0));
        // Written back from the start over the whole file.
        QCOMPARE(file.write(bytes), bytes.size());
    } else if (damage == QLatin1String("future")) {
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Three days ahead, beyond the one day of grace that a file dated tomorrow gets.
        QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addDays(3),
                                 QFileDevice::FileModificationTime));
    } else if (damage == QLatin1String("view-reader")) {
        // A reader that was subverted by the file writes code instead of data.
        jet = work.filePath(QStringLiteral("good.mdb"));
        QVERIFY(writeJet(work.filePath(QStringLiteral("good.sqlite")), richContent(), jet));
        // The reader's second argument is the database it writes, which the rubbish row of the
        // reader tests relies on too.
        options.reader.program = script(work, QStringLiteral("sqlite3 \"$2\" \"CREATE VIEW Glasses "
                                                             "AS SELECT 1 AS ID\""));
    } else if (damage == QLatin1String("blocked")) {
        // A folder with an entry inside stands where the import writes its new database, so that
        // path cannot be written.
        const QString inTheWay = program_->databasePath() + QStringLiteral(".new");
        QVERIFY(QDir().mkpath(inTheWay + QStringLiteral("/something")));
    }
    file.close();

    // Any return from the import fails the row; the reason only has to contain the expected words.
    try {
        update::importDrinkList(program_->path(), jet, options);
        QFAIL("the import went through");
    } catch (const update::ImportFailure& failure) {
        QVERIFY2(failure.reason().contains(reason), qPrintable(failure.reason()));
    }
    // After every refusal the current database is unchanged and no backup was made.
    QCOMPARE(fileBytes(program_->databasePath()), before);
    QVERIFY(!QFile::exists(program_->databasePath() + QStringLiteral(".bak")));
    // In the blocked row the .new path is the test's own folder, so its presence says nothing
    // about the import.
    if (damage != QLatin1String("blocked"))
        QVERIFY(!QFile::exists(program_->databasePath() + QStringLiteral(".new")));
}

void TestDrinkListUpdate::limitsHoldInTheUpdate_data()
{
    QTest::addColumn<QString>("change"); // a statement on the update's tables
    QTest::addColumn<QString>("reason"); // empty: the update goes through
    using namespace update::limits;
    // Sets the column of the table's first row to the given number of 'm's via printf('%.*c', n,
    // 'm'); the smallest rowid is the row the reason calls row 1.
    auto text = [](const char* table, const char* column, qint64 characters) {
        return QStringLiteral("UPDATE %1 SET %2 = printf('%.*c', %3, 'm') WHERE rowid = (SELECT "
                              "min(rowid) FROM %1)")
            .arg(QString::fromLatin1(table), QString::fromLatin1(column))
            .arg(characters);
    };
    // The whole reason, compared exactly in the test.
    auto tooLong = [](const char* column, qint64 most) {
        return QStringLiteral("%1 in row 1 is longer than %2 characters, the most a drink "
                              "database may hold there.")
            .arg(QString::fromLatin1(column))
            .arg(most);
    };
    QTest::newRow("name at the limit") << text("Drinks", "Name", kNameCharacters) << "";
    QTest::newRow("name one over")
        << text("Drinks", "Name", kNameCharacters + 1) << tooLong("Drinks.Name", kNameCharacters);
    QTest::newRow("category at the limit")
        << text("DrinkCategories", "Category", kNameCharacters) << "";
    QTest::newRow("category one over") << text("DrinkCategories", "Category", kNameCharacters + 1)
                                       << tooLong("DrinkCategories.Category", kNameCharacters);
    QTest::newRow("notes at the limit") << text("Drinks", "Notes", kRecipeCharacters) << "";
    QTest::newRow("notes one over") << text("Drinks", "Notes", kRecipeCharacters + 1)
                                    << tooLong("Drinks.Notes", kRecipeCharacters);
    QTest::newRow("ingredients one over") << text("Drinks", "Ingredients", kRecipeCharacters + 1)
                                          << tooLong("Drinks.Ingredients", kRecipeCharacters);
    // Two million characters is still refused with the limit's own number in the reason.
    QTest::newRow("notes of two million")
        << text("Drinks", "Notes", 2'000'000) << tooLong("Drinks.Notes", kRecipeCharacters);
    QTest::newRow("toast at the limit") << text("Toasts", "Toast", kToastCharacters) << "";
    QTest::newRow("toast one over") << text("Toasts", "Toast", kToastCharacters + 1)
                                    << tooLong("Toasts.Toast", kToastCharacters);
    // Inserts the given number of DataInfo rows, each dated 2026-01-31.
    const QString dates = QStringLiteral(
        "INSERT INTO DataInfo WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
        "WHERE i < %1) SELECT '2026-01-31' FROM n");
    // 1000 DataInfo rows are accepted, 1001 are refused.
    QTest::newRow("rows at the limit") << dates.arg(1000) << "";
    QTest::newRow("rows one over")
        << dates.arg(1001)
        << "The table DataInfo holds 1001 rows; a drink database may hold at most 1000.";
}

void TestDrinkListUpdate::limitsHoldInTheUpdate()
{
    QFETCH(QString, change);
    QFETCH(QString, reason);
    writeCurrent();
    const QByteArray before = fileBytes(program_->databasePath());
    const QString source = work_.filePath(QStringLiteral("limits.sqlite"));
    const QString jet = work_.filePath(QStringLiteral("limits.mdb"));
    // No date given: the writer would replace DataInfo with it.
    QVERIFY(writeJet(source, richContent() + QLatin1Char(';') + change, jet));
    try {
        update::importDrinkList(program_->path(), jet);
        // An empty reason means the import must go through and copy every table.
        QVERIFY2(reason.isEmpty(), "the import went through");
        for (const QString& table : kTables)
            QCOMPARE(tableRows(program_->databasePath(), table), tableRows(source, table));
    } catch (const update::ImportFailure& failure) {
        // Refusals are compared exactly and must leave the current database untouched.
        QCOMPARE(failure.reason(), reason);
        QCOMPARE(fileBytes(program_->databasePath()), before);
    }
}

void TestDrinkListUpdate::symbolicLinkIsReplacedWhereItLeads()
{
    QTemporaryDir elsewhere;
    const QString real = elsewhere.filePath(QStringLiteral("drinks.sqlite"));
    // The real database lives outside the program folder, dated 2000-01-01.
    fixture::createDatabase(real, dated(fixture::sampleContent(), QStringLiteral("2000-01-01")));
    const QByteArray before = fileBytes(real);
    // The program's database path becomes a symbolic link to it.
    QVERIFY(QFile::link(real, program_->databasePath()));

    const QString source = work_.filePath(QStringLiteral("source.sqlite"));
    const QString jet = work_.filePath(QStringLiteral("new.mdb"));
    QVERIFY(writeJet(source, richContent(), jet, QStringLiteral("2026-01-31")));
    QCOMPARE(update::importDrinkList(program_->path(), jet), update::ImportResult::Imported);

    // The link still leads to the same file after the import.
    QCOMPARE(QFileInfo(program_->databasePath()).symLinkTarget(), real);
    for (const QString& table : kTables)
        QCOMPARE(tableRows(real, table), tableRows(source, table));
    // The backup is made beside the real file, not beside the link.
    QCOMPARE(fileBytes(real + QStringLiteral(".bak")), before);
    // QDir::System makes the listing show the link, so this checks that nothing but the link is
    // left in the program folder.
    QCOMPARE(QDir(program_->path()).entryList(QDir::Files | QDir::System),
             QStringList{QStringLiteral("DavirodazUravi.zuv")});
}

void TestDrinkListUpdate::linkToAnythingElseIsLeftAlone()
{
    QTemporaryDir elsewhere;
    const QString notes = elsewhere.filePath(QStringLiteral("notes.txt"));
    QFile file(notes);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("someone's notes, not a drink database");
    file.close();
    const QByteArray before = fileBytes(notes);
    QVERIFY(QFile::link(notes, program_->databasePath()));

    const QString jet = work_.filePath(QStringLiteral("new.mdb"));
    QVERIFY(writeJet(work_.filePath(QStringLiteral("source.sqlite")), richContent(), jet,
                     QStringLiteral("2026-01-31")));
    try {
        update::importDrinkList(program_->path(), jet);
        QFAIL("imported through a link to a text file");
    } catch (const update::ImportFailure& failure) {
        // A link to a file that is not a drink database is refused without touching that file.
        QVERIFY2(failure.reason().contains(QLatin1String("which is not a drink database")),
                 qPrintable(failure.reason()));
    }
    QCOMPARE(fileBytes(notes), before);
    // Nothing was written beside the text file: no backup and no staging file.
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{"notes.txt"});
    // The link itself stays in place, still a link.
    QVERIFY(QFileInfo(program_->databasePath()).isSymLink());
}

void TestDrinkListUpdate::secondImportIsRefusedWhileTheFirstRuns()
{
    writeCurrent();
    const QByteArray before = fileBytes(program_->databasePath());
    const QString jet = work_.filePath(QStringLiteral("new.mdb"));
    QVERIFY(writeJet(work_.filePath(QStringLiteral("new.sqlite")), richContent(), jet,
                     QStringLiteral("2026-01-31")));
    {
        // Holds the folder's lock as a running import would; isLocked confirms it was taken.
        const update::FolderLock running(program_->path());
        QVERIFY(running.isLocked());
        // Any import of the same folder must throw while the lock is held.
        QVERIFY_THROWS_EXCEPTION(update::ImportFailure,
                                 update::importDrinkList(program_->path(), jet));
        QCOMPARE(fileBytes(program_->databasePath()), before);
    }
    // The lock goes with the scope, and the same import then goes through.
    QCOMPARE(update::importDrinkList(program_->path(), jet), update::ImportResult::Imported);
}

void TestDrinkListUpdate::failureAtEachStepLeavesTheDatabaseAsItWas_data()
{
    QTest::addColumn<update::ImportStep>("step");
    // The steps in the order the import reaches them; each row fails at one of them.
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
    // Called before each step; throwing at the chosen step makes the import fail there with that
    // message.
    options.beforeStep = [&](update::ImportStep now) {
        reached << now;
        if (now == step)
            throw std::runtime_error("the disk is full");
    };
    try {
        update::importDrinkList(program_->path(), jet, options);
        QFAIL("the import went through");
    } catch (const update::ImportFailure& failure) {
        // The exception's text reaches the failure's reason.
        QVERIFY2(failure.reason().contains(QLatin1String("the disk is full")),
                 qPrintable(failure.reason()));
    }
    // The failing step is the last one reached: no step after it ran.
    QCOMPARE(reached.last(), step);
    QCOMPARE(fileBytes(program_->databasePath()), before);
    // Nothing the failed import started writing is left behind, whichever step failed.
    for (const char* leftover : {".new", ".new-journal", ".bak.new"})
        QVERIFY2(!QFile::exists(program_->databasePath() + QLatin1String(leftover)), leftover);

    // The same import then goes through: nothing of the failed one is in its way.
    QCOMPARE(update::importDrinkList(program_->path(), jet), update::ImportResult::Imported);
    QCOMPARE(tableRows(program_->databasePath(), QStringLiteral("Drinks")),
             tableRows(work_.filePath(QStringLiteral("good.sqlite")), QStringLiteral("Drinks")));
}

void TestDrinkListUpdate::misbehavingReaderIsContained_data()
{
    QTest::addColumn<QString>("body"); // the stand-in reader's script
    QTest::addColumn<QString>("reason");
    // The script kills itself with SIGSEGV, so the reader ends by a signal.
    QTest::newRow("crashes") << "kill -SEGV $$"
                             << "stopped unexpectedly";
    // Sleeps 60 s against the 1 s time limit set below.
    QTest::newRow("hangs") << "exec sleep 60"
                           << "took longer than 1 seconds";
    QTest::newRow("fails without a word") << "exit 3"
                                          << "ended with status 3";
    // The reason is taken from the line carrying the reader's name prefix: "the pages are odd"
    // becomes "The pages are odd.", and the noise line before it is not used.
    QTest::newRow("says why")
        << "echo 'noise' >&2; echo 'tappolin-mdb-import: the pages are odd' >&2; exit 1"
        << "The pages are odd.";
    // The output file holds text rather than a database.
    QTest::newRow("writes rubbish") << "echo rubbish > \"$2\""
                                    << "not a database";
    // Exit status 0 without any output is still a failure.
    QTest::newRow("writes nothing") << "exit 0"
                                    << "The reader wrote nothing.";
    // An empty body means no script is written; the program path leads to nothing.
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
    // For the cannot-start row the path lies in the scripts folder but was never created.
    options.reader.program =
        body.isEmpty() ? scripts.filePath(QStringLiteral("no-such-reader")) : script(scripts, body);
    // One second, so the hang row ends after about 1 s rather than 60.
    options.reader.timeLimitMs = 1000;
    try {
        update::importDrinkList(program_->path(), jet, options);
        QFAIL("the import went through");
    } catch (const update::ImportFailure& failure) {
        QVERIFY2(failure.reason().contains(reason), qPrintable(failure.reason()));
    }
    QCOMPARE(fileBytes(program_->databasePath()), before);
}

void TestDrinkListUpdate::slowReadShowsProgressAndKeepsTheProgramResponsive_data()
{
    QTest::addColumn<bool>("cancel"); // press Cancel in the progress dialog
    QTest::addColumn<QString>("prompt");
    // Read to the end: the message starts with the completion text; cancelled: the failure text
    // names the cancel.
    QTest::newRow("read to the end") << false << QStringLiteral("Import completed.");
    QTest::newRow("cancelled")
        << true
        << QStringLiteral("Could not import the new database.\r\n\r\nThe import was cancelled.");
}

void TestDrinkListUpdate::slowReadShowsProgressAndKeepsTheProgramResponsive()
{
    QFETCH(bool, cancel);
    QFETCH(QString, prompt);
    writeCurrent();
    const QByteArray before = fileBytes(program_->databasePath());
    QTemporaryDir scripts;
    update::ImportOptions options;
    // The reader sleeps 1.5 s before reading, long enough to see the dialog and to cancel.
    const QString source = pickSlowUpdate(scripts, options);
    QVERIFY(!source.isEmpty());

    QWidget owner;
    owner.show();
    int ticks = 0;
    QTimer ticker;
    // Counts 50 ms ticks, which only fire while the event loop keeps running during the read.
    connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(50);
    QElapsedTimer elapsed;
    elapsed.start();
    // Returns while the read goes on; the progress dialog is then looked for and the result
    // awaited.
    update::updateDrinkList(&owner, program_->path(), options);
    QProgressDialog* progress = nullptr;
    // The dialog must appear within 1.5 s, before the reader's sleep ends.
    QTRY_VERIFY_WITH_TIMEOUT((progress = visibleProgress()) != nullptr, 1500);
    // The dialog belongs to the window the update was started from.
    QCOMPARE(progress->parentWidget(), &owner);
    if (cancel)
        progress->findChild<QPushButton*>()->click();
    // Exactly one message within 10 s, the outcome of the update.
    QTRY_COMPARE_WITH_TIMEOUT(boxes_.messages().size(), 1, 10000);
    QVERIFY2(boxes_.messages().first().prompt.startsWith(prompt),
             qPrintable(boxes_.messages().first().prompt));
    // The progress dialog is gone once the outcome is shown.
    QVERIFY(!visibleProgress());
    if (cancel) {
        QCOMPARE(fileBytes(program_->databasePath()), before);
        return;
    }
    // Timers kept firing while the reader ran: the event loop was never blocked.
    QVERIFY2(ticks >= 15, qPrintable(QString::number(ticks)));
    // The read cannot have ended before the 1.5 s sleep.
    QVERIFY(elapsed.elapsed() >= 1500);
    QCOMPARE(tableRows(program_->databasePath(), QStringLiteral("Drinks")),
             tableRows(source, QStringLiteral("Drinks")));
}

void TestDrinkListUpdate::closingTheOwnerDuringAnUpdateIsSafe_data()
{
    QTest::addColumn<int>("closeAfterMs");
    // 200 ms is taken as before the progress dialog shows and 800 ms as while it shows, both
    // inside the reader's 1.5 s sleep.
    QTest::newRow("before the progress dialog appears") << 200;
    QTest::newRow("while the progress dialog shows") << 800;
}

void TestDrinkListUpdate::closingTheOwnerDuringAnUpdateIsSafe()
{
    // The owner goes while the reader runs; the update goes on without it and the program
    // stays up.
    QFETCH(int, closeAfterMs);
    writeCurrent();
    QTemporaryDir scripts;
    update::ImportOptions options;
    const QString source = pickSlowUpdate(scripts, options);
    QVERIFY(!source.isEmpty());

    // The main window, which deletes itself when closed, as the owner of the progress dialog.
    QPointer<QWidget> owner = &program_->startProgram();
    update::updateDrinkList(owner, program_->path(), options);
    QTest::qWait(closeAfterMs);
    // Closing deletes the main window while the reader still runs.
    owner->close();
    // Waits until the window is really deleted before the outcome is awaited.
    QTRY_VERIFY(owner.isNull());
    QTRY_COMPARE_WITH_TIMEOUT(boxes_.messages().size(), 1, 10000);
    // The update still completes and shows its message with no owner left.
    QCOMPARE(boxes_.messages().first().title, QStringLiteral("Import completed"));
    QCOMPARE(tableRows(program_->databasePath(), QStringLiteral("Drinks")),
             tableRows(source, QStringLiteral("Drinks")));
    QVERIFY(!visibleProgress());
}

void TestDrinkListUpdate::quittingDuringAnUpdateStopsItCleanly()
{
    // The program quits while the reader runs: reading stops, the program waits for the
    // worker, and the drink database is as it was.
    writeCurrent();
    const QByteArray before = fileBytes(program_->databasePath());
    QTemporaryDir scripts;
    update::ImportOptions options;
    QVERIFY(!pickSlowUpdate(scripts, options).isEmpty());

    // Freed on close; closing it, the last window, makes QApplication::exec return.
    QWidget* owner = closingOwner();
    update::updateDrinkList(owner, program_->path(), options);
    // At 800 ms, inside the reader's 1.5 s sleep.
    QTimer::singleShot(800, owner, &QWidget::close);          // the last window: the program quits
    // Ends exec after 20 s should the close not end it, so the test cannot hang.
    QTimer::singleShot(20000, qApp, &QCoreApplication::quit); // in case it does not
    QElapsedTimer elapsed;
    elapsed.start();
    // exec returns 0 for a normal quit.
    QCOMPARE(QApplication::exec(), 0);
    // Under 1.5 s: the reader's sleep was not waited out, so its read was stopped.
    QVERIFY2(elapsed.elapsed() < 1500, "the quit waited for the slow reader");
    // The stopped update wrote nothing to the database and left no staging file.
    QCOMPARE(fileBytes(program_->databasePath()), before);
    QVERIFY(!QFile::exists(program_->databasePath() + QStringLiteral(".new")));
    QTest::qWait(100); // nothing is shown after the end
    // No message is shown once the program has ended.
    QVERIFY(boxes_.messages().isEmpty());
}

void TestDrinkListUpdate::readerEndsWithTheProgram()
{
    // A program killed while its reader runs takes the reader with it.
    QTemporaryDir scripts;
    // A reader that sleeps 60 s, long enough to outlive the test were it left running.
    const QString reader = script(scripts, QStringLiteral("exec sleep 60"));
    QProcess program;
    // A helper program that starts the reader given as its argument.
    program.start(tool(QStringLiteral("reader_parent")), {reader});
    QVERIFY(program.waitForStarted());
    // Lists the ids of the child processes of the helper's main thread.
    const QString children = QStringLiteral("/proc/%1/task/%1/children").arg(program.processId());
    qint64 readerId = 0;
    // Waits until the reader appears as a child; its id is the list's only entry.
    QTRY_VERIFY((readerId = fileBytes(children).trimmed().toLongLong()) > 0);
    // QProcess::kill sends SIGKILL, so the helper runs no clean-up code of its own; the reader
    // must end anyway.
    program.kill();
    QVERIFY(program.waitForFinished());
    // Gone, or a zombie waiting for whoever adopted it to collect it.
    const QString status = QStringLiteral("/proc/%1/stat").arg(readerId);
    // The third field of /proc stat is the state; " Z " marks a zombie.
    QTRY_VERIFY(!QFile::exists(status) || fileBytes(status).contains(") Z "));
}

void TestDrinkListUpdate::flowShowsTheMessages_data()
{
    QTest::addColumn<QString>("fileDate");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("title");

    const QString rich = richContent();
    // A file dated after the current 2000-01-01: completion message and title.
    QTest::newRow("newer") << "2026-01-01" << rich
                           << "Import completed.  It is suggested that you restart the Orvane "
                              "Tappolin to take full advantage of all the changes."
                           << "Import completed";
    // A file dated before the current 2000-01-01: the older-file message, nothing imported.
    QTest::newRow("older") << "1999-01-01" << rich
                           << "The file you selected is older than your current drink database."
                           << "Older file";
    // A refused file: the failure text followed by the reason, here the missing Glasses.
    QTest::newRow("bad")
        << "2026-01-01" << rich + ";DROP TABLE Glasses"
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
    // Captures jet by reference; cleanup clears the handler before the test's locals go.
    core::FileDialog::setHandler([&](const core::FileRequest&) { return jet; });

    // No owner and default options; the outcome is awaited below.
    update::updateDrinkList(nullptr, program_->path());
    // The message arrives later, so QTRY waits for it.
    QTRY_COMPARE(boxes_.messages().size(), 1);
    QCOMPARE(boxes_.messages().first().prompt, prompt);
    QCOMPARE(boxes_.messages().first().title, title);
}

void TestDrinkListUpdate::cancelDoesNothing()
{
    writeCurrent();
    const QByteArray before = fileBytes(program_->databasePath());
    // Entries of the program folder before, to show that a cancel creates nothing.
    const QStringList filesBefore =
        QDir(program_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QList<core::FileRequest> requests;
    // An empty path is how the handler answers a cancelled dialog; each request is kept for the
    // checks below.
    core::FileDialog::setHandler([&](const core::FileRequest& request) {
        requests << request;
        return QString();
    });

    update::updateDrinkList(nullptr, program_->path());
    // One file request, for .mdb files, starting in the home folder.
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().filter, QStringLiteral("*.mdb (*.mdb)"));
    QCOMPARE(requests.first().directory, QDir::homePath());
    // A cancel shows no message, writes nothing and leaves the folder as it was.
    QVERIFY(boxes_.messages().isEmpty());
    QCOMPARE(fileBytes(program_->databasePath()), before);
    QCOMPARE(QDir(program_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             filesBefore);
}

void TestDrinkListUpdate::fileDialogShowsItsColumnsWhole()
{
    QTemporaryDir folder;
    // Two entries, one with a long name to widen the name column.
    for (const char* name : {"drinks.mdb", "Tappolin drink list 2026.mdb"}) {
        QFile file(folder.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 700 KiB of 'x' each, so the size column has a value to fit.
        file.write(QByteArray(qsizetype{700} * 1024, 'x'));
    }
    const std::unique_ptr<QFileDialog> dialog = core::FileDialog::openDialog(
        nullptr, {QStringLiteral("Open"), folder.path(), QStringLiteral("*.mdb (*.mdb)")});
    // Qt's own dialog, so its tree view can be found and measured.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // The object name of the tree view inside a non-native QFileDialog.
    auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    QVERIFY(view);
    // The folder is listed asynchronously, so the test waits until both files show.
    QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 2);
    QVERIFY(view->isVisible());
    const QHeaderView& header = *view->header();
    const QAbstractItemView& entries = *view; // what the entries of each column need
    // Every heading and every entry of the folder whole, with no sideways scrolling.
    for (int column = 0; column < header.count(); ++column) {
        // Each column is at least as wide as its heading and its widest entry need.
        QTRY_VERIFY2(header.sectionSize(column) >= header.sectionSizeHint(column) &&
                         header.sectionSize(column) >= entries.sizeHintForColumn(column),
                     qPrintable(QStringLiteral("column %1: %2 wide, needs %3 and %4")
                                    .arg(column)
                                    .arg(header.sectionSize(column))
                                    .arg(header.sectionSizeHint(column))
                                    .arg(entries.sizeHintForColumn(column))));
    }
    // The columns together fit in the viewport: no sideways scrolling.
    QVERIFY(header.length() <= view->viewport()->width());
    // boundedTo leaves the frame size unchanged only if it fits the screen's available area in
    // both directions.
    QVERIFY(dialog->screen()->availableGeometry().size().boundedTo(dialog->frameSize()) ==
            dialog->frameSize());
}

void TestDrinkListUpdate::jetDatabaseWorksAtStartUp()
{
    const QString source = work_.filePath(QStringLiteral("earlier.sqlite"));
    // The Jet file is written straight to the program's database path, so start-up opens it as is.
    QVERIFY(writeJet(source, richContent(), program_->databasePath()));
    program_->startProgram();
    // On failure the first message is printed on one line, its CR and LF made spaces.
    QVERIFY2(boxes_.messages().isEmpty(), qPrintable(boxes_.messages()
                                                         .value(0)
                                                         .prompt.replace(QLatin1Char('\r'), ' ')
                                                         .replace(QLatin1Char('\n'), ' ')));
    QVERIFY(program_->connection().isOpen());

    // The program's own statements give what the SQLite version of the data gives.
    db::Connection reference;
    reference.open(source);
    // Queries reaching the top drink category key 9999, non-ASCII text in LIKE, the top toast
    // category key 2147473647 and a glass image path.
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
        // Steps both results in lockstep, so both must end on the same row.
        for (;;) {
            const bool more = ours.step();
            QCOMPARE(more, theirs.step());
            if (!more)
                break;
            ++rows;
            for (int column = 0; column < ours.columnCount(); ++column) {
                // Each value must agree in being Null and, when not Null, in its text.
                QCOMPARE(ours.value(column).isNull(), theirs.value(column).isNull());
                if (!ours.value(column).isNull())
                    QCOMPARE(ours.value(column).asText(), theirs.value(column).asText());
            }
        }
        // Each query must return a row, or the comparison would prove nothing.
        QVERIFY2(rows > 0, qPrintable(sql));
    }
    // Read-only: the user's file is never written through this connection.
    QVERIFY_THROWS_EXCEPTION(core::RuntimeError,
                             program_->connection().execute(QStringLiteral("DELETE FROM Drinks")));
}

void TestDrinkListUpdate::damagedJetDatabaseAtStartUpIsReported()
{
    // DrinkCategories.ID 12000 lies outside 1 to 9999, written straight as the program's database.
    QVERIFY(writeJet(work_.filePath(QStringLiteral("broken.sqlite")),
                     fixture::looseSchema() + QStringLiteral(R"sql(
INSERT INTO Glasses VALUES (1, 'Cocktail glass', 'cocktail.png');
INSERT INTO DrinkCategories VALUES (12000, 'Gin');
INSERT INTO Drinks VALUES (1, 'Martini', 1, 'gin', 'Stir.');
INSERT INTO DrinkLookup VALUES (1, 12000);
)sql"),
                     program_->databasePath()));
    program_->startProgram();
    // Start-up reports it in a message instead of going on silently.
    QVERIFY(!boxes_.messages().isEmpty());
    QVERIFY2(boxes_.messages().first().prompt.contains(
                 QLatin1String("DrinkCategories.ID must lie between 1 and 9999")),
             qPrintable(boxes_.messages().first().prompt));
}

void TestDrinkListUpdate::endlessLongTextAtStartUpIsReported()
{
    // A Jet drink database whose long memo has a piece that holds nothing and points to
    // itself: start-up reads it with the reader's full time limit, so a reader held by it
    // would keep every window away that long, and then name no damage.
    const QString jet = work_.filePath(QStringLiteral("endless.mdb"));
    QVERIFY(writeJet(work_.filePath(QStringLiteral("endless.sqlite")),
                     richContent() + QStringLiteral(";INSERT INTO DataInfo VALUES ('2026-02-01')"),
                     jet));
    QByteArray bytes = fileBytes(jet);
    // The helper must find a long text chain in the file and make one piece empty and pointing to
    // itself.
    QVERIFY(breakLongTextChain(bytes, QStringLiteral("empty-self")));
    // The damaged bytes become the program's database for the start-up below.
    QVERIFY(writeFileBytes(program_->databasePath(), bytes));

    program_->startProgram();
    QVERIFY(!boxes_.messages().isEmpty());
    // The message names the damage rather than a time limit being reached.
    QVERIFY2(boxes_.messages().first().prompt.contains(
                 QLatin1String("long text is damaged: a piece of it holds nothing")),
             qPrintable(boxes_.messages().first().prompt));
}

// Gives the test its main and application object and runs every private slot, each _data slot
// feeding the slot of the same name.
QTEST_MAIN(TestDrinkListUpdate)
#include "test_drink_list_update.moc"
