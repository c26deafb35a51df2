#include "app/main_window.h"
#include "db/connection.h"
#include "jet_fixture.h"
#include "support/file_bytes.h"
#include "support/fixture_database.h"
#include "support/main_window_driver.h"
#include "support/message_recorder.h"
#include "support/program_folder.h"
#include "update/drink_database_location.h"
#include "update/drink_list_import.h"
#include "update/import_failure.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace jetfixture;

namespace {

QString dated(const QString& statements, const QString& date)
{
    return statements + QStringLiteral(";INSERT INTO DataInfo VALUES ('%1')").arg(date);
}

bool readOnly(const QString&)
{
    return false;
}

} // namespace

// The user's own drink database: where an update goes when the program's folder cannot be
// written (an installed program), and which of the two databases start-up uses.
class TestUserDatabase : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void importIntoAReadOnlyProgramLandsInTheUsersFolder();
    void installedProgramFolderIsNeverWritten_data();
    void installedProgramFolderIsNeverWritten();
    void laterDataWins_data();
    void laterDataWins();
    void unusableUserCopyIsNamedAndTheShippedOneUsed_data();
    void unusableUserCopyIsNamedAndTheShippedOneUsed();
    void unwritableUserFolderRefusesTheUpdate();

private:
    QString userDatabase() const { return update::userDatabasePath(); }
    void writeUserDatabase(const QString& statements) const;

    std::unique_ptr<QTemporaryDir> home_;
    std::unique_ptr<ProgramFolder> program_;
    MessageRecorder boxes_;
};

void TestUserDatabase::init()
{
    // Each test has a data folder of its own, as another user would.
    home_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_DATA_HOME", QFile::encodeName(home_->path()));
    program_ = std::make_unique<ProgramFolder>();
    boxes_.clear();
}

void TestUserDatabase::cleanup()
{
    program_.reset();
    qunsetenv("XDG_DATA_HOME");
    home_.reset();
}

void TestUserDatabase::writeUserDatabase(const QString& statements) const
{
    QVERIFY(QDir().mkpath(QFileInfo(userDatabase()).absolutePath()));
    fixture::createDatabase(userDatabase(), statements);
}

void TestUserDatabase::importIntoAReadOnlyProgramLandsInTheUsersFolder()
{
    program_->writeDatabase(dated(fixture::sampleContent(), QStringLiteral("2026-01-01")));
    const QByteArray shipped = fileBytes(program_->databasePath());
    QVERIFY(userDatabase().startsWith(home_->path()));

    const QString folder = update::updateFolder(program_->path(), readOnly);
    QCOMPARE(folder, QFileInfo(userDatabase()).absolutePath());
    QTemporaryDir work;
    const QString source = work.filePath(QStringLiteral("new.sqlite"));
    const QString jet = work.filePath(QStringLiteral("new.mdb"));
    QVERIFY(writeJet(source, richContent(), jet, QStringLiteral("2026-06-01")));
    update::ImportOptions options;
    options.databaseInUse = update::chooseDrinkDatabase(program_->path()).path;
    QCOMPARE(options.databaseInUse, program_->databasePath());
    QCOMPARE(update::importDrinkList(folder, jet, options), update::ImportResult::Imported);

    QCOMPARE(fileBytes(program_->databasePath()), shipped);
    QCOMPARE(tableRows(userDatabase(), QStringLiteral("Drinks")),
             tableRows(source, QStringLiteral("Drinks")));
    // The next start uses it.
    program_->startProgram();
    QVERIFY(driver::goTo(QStringLiteral("Quick Find")));
    const auto* list = driver::openWindow(QStringLiteral("frmDrinks"))
                           ->findChild<QListWidget*>(QStringLiteral("lstDrinks"));
    QVERIFY(!list->findItems(QStringLiteral("Mojito"), Qt::MatchExactly).isEmpty());
    QVERIFY(boxes_.messages().isEmpty());

    // An older file is refused against the database in use, the user's own.
    QVERIFY(writeJet(work.filePath(QStringLiteral("old.sqlite")), richContent(),
                     work.filePath(QStringLiteral("old.mdb")), QStringLiteral("2026-03-01")));
    options.databaseInUse = update::chooseDrinkDatabase(program_->path()).path;
    QCOMPARE(options.databaseInUse, userDatabase());
    QCOMPARE(update::importDrinkList(folder, work.filePath(QStringLiteral("old.mdb")), options),
             update::ImportResult::Older);
}

void TestUserDatabase::installedProgramFolderIsNeverWritten_data()
{
    QTest::addColumn<bool>("installed");
    QTest::newRow("build or copied folder: updated in place") << false;
    QTest::newRow("installed folder: the user's own copy") << true;
}

void TestUserDatabase::installedProgramFolderIsNeverWritten()
{
    QFETCH(bool, installed);
    // The test's folder can be written, as /usr/lib/tappolin can by root: only the
    // installation's marker keeps the update out of it.
    program_->writeDatabase(dated(fixture::sampleContent(), QStringLiteral("2026-01-01")));
    if (installed) {
        QFile marker(QDir(program_->path()).filePath(QStringLiteral("tappolin.installed")));
        QVERIFY(marker.open(QIODevice::WriteOnly));
    }
    const QByteArray shipped = fileBytes(program_->databasePath());
    const QStringList entries =
        QDir(program_->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    // The folder the update itself chooses, with no stand-in for the program folder's test.
    const QString folder = update::updateFolder(program_->path());
    QCOMPARE(folder, installed ? QFileInfo(userDatabase()).absolutePath() : program_->path());
    QTemporaryDir work;
    const QString jet = work.filePath(QStringLiteral("new.mdb"));
    QVERIFY(writeJet(work.filePath(QStringLiteral("new.sqlite")), richContent(), jet,
                     QStringLiteral("2026-06-01")));
    update::ImportOptions options;
    options.databaseInUse = update::chooseDrinkDatabase(program_->path()).path;
    QCOMPARE(update::importDrinkList(folder, jet, options), update::ImportResult::Imported);

    if (installed) {
        QCOMPARE(fileBytes(program_->databasePath()), shipped);
        QCOMPARE(QDir(program_->path())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 entries);
        QCOMPARE(update::chooseDrinkDatabase(program_->path()).path, userDatabase());
    } else {
        QVERIFY(fileBytes(program_->databasePath()) != shipped);
        QVERIFY(!QFile::exists(userDatabase()));
    }
}

void TestUserDatabase::laterDataWins_data()
{
    QTest::addColumn<QString>("shippedDate");
    QTest::addColumn<QString>("userDate");
    QTest::addColumn<bool>("userWins");
    QTest::newRow("a newer package beats an older import") << "2026-11-01"
                                                           << "2026-06-01" << false;
    QTest::newRow("an import beats older shipped data") << "2026-01-01"
                                                        << "2026-06-01" << true;
    QTest::newRow("a user copy dated in the future counts as undated") << "2026-01-01"
                                                                       << "2099-01-01" << false;
    QTest::newRow("a tie goes to the user's own") << "2026-06-01"
                                                  << "2026-06-01" << true;
}

void TestUserDatabase::laterDataWins()
{
    QFETCH(QString, shippedDate);
    QFETCH(QString, userDate);
    QFETCH(bool, userWins);
    program_->writeDatabase(dated(fixture::sampleContent(), shippedDate));
    writeUserDatabase(dated(fixture::sampleContent(), userDate));
    const update::DatabaseChoice choice = update::chooseDrinkDatabase(program_->path());
    QCOMPARE(choice.path, userWins ? userDatabase() : program_->databasePath());
    QVERIFY(choice.unreadable.isEmpty());
}

void TestUserDatabase::unusableUserCopyIsNamedAndTheShippedOneUsed_data()
{
    QTest::addColumn<QByteArray>("content"); // the file's bytes, or statements after "sql:"
    QTest::addColumn<QString>("reason");
    QTest::newRow("broken") << QByteArray("SQLite format 3\0 but nothing more", 34) << "";
    // Dated later than the shipped one, but with nothing to show.
    const QString empty = fixture::schema() + QStringLiteral(";INSERT INTO DataInfo VALUES "
                                                             "('2026-06-01')");
    QTest::newRow("no drinks")
        << ("sql:" + empty + ";INSERT INTO DrinkCategories VALUES (1, 'Gin')").toUtf8()
        << "holds no drinks";
    QTest::newRow("no categories")
        << ("sql:" + empty + ";INSERT INTO Drinks VALUES (1, 'Gimlet', NULL, 'gin', 'Shake.')")
               .toUtf8()
        << "holds no drink categories";
}

void TestUserDatabase::unusableUserCopyIsNamedAndTheShippedOneUsed()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    program_->writeDatabase(dated(fixture::sampleContent(), QStringLiteral("2026-01-01")));
    QVERIFY(QDir().mkpath(QFileInfo(userDatabase()).absolutePath()));
    if (content.startsWith("sql:")) {
        writeUserDatabase(QString::fromUtf8(content.mid(4)));
    } else {
        QFile broken(userDatabase());
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(content);
    }
    const QByteArray before = fileBytes(userDatabase());

    app::MainWindow& main = program_->startProgram();
    QVERIFY(main.isVisible());
    QCOMPARE(boxes_.messages().size(), 1);
    const core::Message& message = boxes_.messages().first();
    QVERIFY2(message.prompt.startsWith(QStringLiteral("The drink database \"%1\" could not be "
                                                      "opened.\r\n\r\n")
                                           .arg(QDir::toNativeSeparators(userDatabase()))),
             qPrintable(message.prompt));
    QVERIFY2(message.prompt.contains(reason), qPrintable(message.prompt));
    QCOMPARE(message.icon, QMessageBox::Warning);
    // The shipped database is in use, and the unusable copy is left as it was.
    QVERIFY(program_->connection().isOpen());
    QVERIFY(driver::goTo(QStringLiteral("Gin")));
    QCOMPARE(fileBytes(userDatabase()), before);
}

void TestUserDatabase::unwritableUserFolderRefusesTheUpdate()
{
    // A data folder that cannot be made: its place is taken by a file.
    QFile inTheWay(home_->filePath(QStringLiteral("in-the-way")));
    QVERIFY(inTheWay.open(QIODevice::WriteOnly));
    inTheWay.close();
    qputenv("XDG_DATA_HOME", QFile::encodeName(inTheWay.fileName()));
    try {
        update::updateFolder(program_->path(), readOnly);
        QFAIL("an unwritable folder was chosen");
    } catch (const update::ImportFailure& failure) {
        QVERIFY2(failure.reason().startsWith(QStringLiteral("Neither the program folder")),
                 qPrintable(failure.reason()));
        QVERIFY(failure.reason().contains(QStringLiteral("can be written.")));
    }
}

QTEST_MAIN(TestUserDatabase)
#include "test_user_database.moc"
