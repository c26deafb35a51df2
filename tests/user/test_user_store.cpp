#include "support/fixture_database.h"
#include "support/program_folder.h"
#include "update/drink_database_location.h"
#include "user/user_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

} // namespace

// The user's own file: kept across restarts and drink-list updates, never overwritten when
// it cannot be used.
class TestUserStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void barSurvivesARestart();
    void barSurvivesADrinkListUpdate();
    void unusableFileIsKeptAside_data();
    void unusableFileIsKeptAside();
    void newerFileIsLeftAlone();
    void unwritableFolderKeepsTheBarInMemory();

private:
    QString path() const { return user::UserStore::defaultPath(); }

    std::unique_ptr<QTemporaryDir> home_;
};

void TestUserStore::init()
{
    home_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_DATA_HOME", QFile::encodeName(home_->path()));
}

void TestUserStore::cleanup()
{
    qunsetenv("XDG_DATA_HOME");
    home_.reset();
}

void TestUserStore::barSurvivesARestart()
{
    QVERIFY(path().startsWith(home_->path()));
    {
        user::UserStore store(path());
        QVERIFY(store.problem().isEmpty());
        store.setOnBar(QStringLiteral("gin"), true);
        store.setOnBar(QStringLiteral("crème de cassis"), true);
        store.setOnBar(QStringLiteral("white rum"), true);
        store.setOnBar(QStringLiteral("white rum"), false);
        store.setOnBar(QStringLiteral("gin"), true); // twice is once
    }
    const user::UserStore again(path());
    QVERIFY(again.problem().isEmpty());
    QCOMPARE(sorted(again.bar()), (QStringList{"crème de cassis", "gin"}));
}

void TestUserStore::barSurvivesADrinkListUpdate()
{
    ProgramFolder program;
    program.writeDatabase(fixture::sampleContent());
    {
        user::UserStore store(path());
        store.setOnBar(QStringLiteral("gin"), true);
    }
    // An update replaces the drink database, in the program's folder or the user's own
    // copy beside this file; the user's file is neither.
    for (const QString& replaced : {program.databasePath(), update::userDatabasePath()}) {
        QVERIFY(QFileInfo(path()).absoluteFilePath() != QFileInfo(replaced).absoluteFilePath());
        QFile::remove(replaced);
        fixture::createDatabase(replaced, fixture::sampleContent());
    }
    QCOMPARE(user::UserStore(path()).bar(), QStringList{"gin"});
}

void TestUserStore::unusableFileIsKeptAside_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not a database") << QByteArray("my shopping list\n") << "cannot be read";
    QByteArray truncated(4096, '\0');
    truncated.replace(0, 16, "SQLite format 3");
    truncated[16] = 0x10; // a page size, then nothing that adds up
    QTest::newRow("a damaged database") << truncated << "cannot be read";
}

void TestUserStore::unusableFileIsKeptAside()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QVERIFY(QDir().mkpath(QFileInfo(path()).absolutePath()));
    QFile file(path());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    user::UserStore store(path());
    QVERIFY2(store.problem().contains(reason), qPrintable(store.problem()));
    QVERIFY(store.problem().contains(QDir::toNativeSeparators(path())));
    QVERIFY(store.bar().isEmpty());
    // The old file is kept, byte for byte, under the name the message gives.
    const QStringList aside = QDir(QFileInfo(path()).absolutePath())
                                  .entryList({QStringLiteral("user-data.sqlite.damaged-*")});
    QCOMPARE(aside.size(), 1);
    QVERIFY(store.problem().contains(aside.first()));
    QCOMPARE(fileBytes(QFileInfo(path()).absoluteDir().filePath(aside.first())), content);
    // The new store works and is kept.
    store.setOnBar(QStringLiteral("gin"), true);
    QCOMPARE(user::UserStore(path()).bar(), QStringList{"gin"});
}

void TestUserStore::newerFileIsLeftAlone()
{
    {
        user::UserStore store(path());
        store.setOnBar(QStringLiteral("gin"), true);
    }
    {
        db::Connection later;
        later.open(path(), db::Connection::Mode::Create);
        later.execute(QStringLiteral("PRAGMA user_version = 99"));
    }
    const QByteArray before = fileBytes(path());
    user::UserStore store(path());
    QVERIFY2(store.problem().contains(QLatin1String("newer version")), qPrintable(store.problem()));
    store.setOnBar(QStringLiteral("rum"), true);
    QCOMPARE(fileBytes(path()), before);
}

void TestUserStore::unwritableFolderKeepsTheBarInMemory()
{
    // A data folder that cannot be made: a file stands where it would be.
    QTemporaryFile inTheWay;
    QVERIFY(inTheWay.open());
    qputenv("XDG_DATA_HOME", QFile::encodeName(inTheWay.fileName()));
    user::UserStore store(path());
    QVERIFY2(store.problem().contains(QLatin1String("cannot be written")),
             qPrintable(store.problem()));
    store.setOnBar(QStringLiteral("gin"), true);
    QCOMPARE(store.bar(), QStringList{"gin"});
}

QTEST_GUILESS_MAIN(TestUserStore)
#include "test_user_store.moc"
