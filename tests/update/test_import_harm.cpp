#include "support/fixture_database.h"
#include "tools/jetwriter/import_harm.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The checks that the fuzz campaign (bench/fuzz_import.sh) and the reader test's fixed sample
// judge imports by: a value lost counts, not only a row, and whatever an import leaves in any
// folder it works in is seen.
class TestImportHarm : public QObject
{
    Q_OBJECT

private slots:
    void lossesAreFoundValueByValue_data();
    void lossesAreFoundValueByValue();
    void leftoversAreFoundInEveryFolder();
};

void TestImportHarm::lossesAreFoundValueByValue_data()
{
    QTest::addColumn<QString>("damage"); // run on the import, whose good version is the sample
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("values");
    QTest::addColumn<int>("changed");
    QTest::newRow("nothing") << "" << 0 << 0 << 0;
    QTest::newRow("the last drink missing") << "DELETE FROM Drinks WHERE ID = 4" << 1 << 0 << 0;
    QTest::newRow("a recipe made Null")
        << "UPDATE Drinks SET Ingredients = NULL WHERE ID = 2" << 0 << 1 << 0;
    QTest::newRow("a name emptied") << "UPDATE Drinks SET Name = '' WHERE ID = 2" << 0 << 1 << 0;
    QTest::newRow("a recipe cut short")
        << "UPDATE Drinks SET Ingredients = substr(Ingredients, 1, 5) WHERE ID = 1" << 0 << 1 << 0;
    QTest::newRow("a toast and a glass name cut short")
        << "UPDATE Toasts SET Toast = 'To' WHERE Toast = 'To love.';"
           "UPDATE Glasses SET Name = 'Cocktail'"
        << 0 << 2 << 0;
    QTest::newRow("a name changed, one longer")
        << "UPDATE Drinks SET Name = 'Gimlets' WHERE ID = 2;"
           "UPDATE Drinks SET Name = 'Nartini' WHERE ID = 1"
        << 0 << 0 << 2;
    QTest::newRow("a link changed")
        << "UPDATE DrinkLookup SET CatID = 7 WHERE DrinkID = 1" << 0 << 0 << 1;
    QTest::newRow("a glass changed before a toast lost")
        << "UPDATE Glasses SET ImgLoc = 'other.png';"
           "UPDATE Toasts SET Toast = NULL WHERE Toast = 'To love.'"
        << 0 << 1 << 1;
}

void TestImportHarm::lossesAreFoundValueByValue()
{
    QFETCH(QString, damage);
    QFETCH(int, rows);
    QFETCH(int, values);
    QFETCH(int, changed);
    QTemporaryDir folder;
    const QString good = folder.filePath(QStringLiteral("good.sqlite"));
    const QString imported = folder.filePath(QStringLiteral("imported.sqlite"));
    fixture::createDatabase(good, fixture::sampleContent());
    fixture::createDatabase(imported, fixture::sampleContent() + damage);

    const importharm::Contents goodTables = importharm::drinkTables(good);
    QCOMPARE(goodTables.value(QStringLiteral("Drinks")).size(), 4);
    QCOMPARE(goodTables.value(QStringLiteral("Toasts")).size(), 3);
    const importharm::Losses losses =
        importharm::compare(goodTables, importharm::drinkTables(imported));
    QCOMPARE(losses.rows, rows);
    QCOMPARE(losses.values, values);
    QCOMPARE(losses.changed, changed);
    QCOMPARE(losses.lostAny(), rows + values > 0);
    QCOMPARE(losses.first.isEmpty(), rows + values + changed == 0);
    // Where to look first: a loss before any change.
    if (rows + values > 0)
        QVERIFY2(losses.first.contains(QLatin1String(rows > 0 ? "rows" : "for '")) &&
                     !losses.first.contains(QLatin1String("other.png")),
                 qPrintable(losses.first));
}

void TestImportHarm::leftoversAreFoundInEveryFolder()
{
    QTemporaryDir program;
    QTemporaryDir work;
    QTemporaryDir temporary;
    QFile already(program.filePath(QStringLiteral("drinks.db")));
    QVERIFY(already.open(QIODevice::WriteOnly));
    already.close();
    const importharm::Leftovers leftovers({program.path(), work.path(), temporary.path()});
    QVERIFY(leftovers.found().isEmpty());

    QFile stray(program.filePath(QStringLiteral("drinks.db.bak.new")));
    QVERIFY(stray.open(QIODevice::WriteOnly));
    stray.close();
    QVERIFY(QDir(work.path()).mkdir(QStringLiteral("4242-AbCdEf")));
    QFile hidden(temporary.filePath(QStringLiteral(".qt_temp.XyZ")));
    QVERIFY(hidden.open(QIODevice::WriteOnly));
    hidden.close();
    QStringList found = leftovers.found();
    found.sort();
    QStringList expected = {stray.fileName(), QDir(work.path()).filePath("4242-AbCdEf"),
                            hidden.fileName()};
    expected.sort();
    QCOMPARE(found, expected);
}

QTEST_MAIN(TestImportHarm)
#include "test_import_harm.moc"
