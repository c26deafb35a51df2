#include "core/runtime_error.h"
#include "db/connection.h"
#include "db/drink_queries.h"
#include "db/query_runner.h"
#include "support/fixture_database.h"
#include "support/message_recorder.h"

#include <QTemporaryDir>

Q_DECLARE_METATYPE(db::Query)
#include <QTest>

// The shared connection, the runner's own failure box, and the recordset walk.
class TestQueryRunner : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void walksEveryRowInOrder();
    void emptyResultIsAtEndAtOnceWithoutMessage();
    void failedStatementShowsOneBoxAndGivesNothing();
    void failureLeavesTheNextStatementUnaffected();
    void failureShowsTheStatementAsItRan_data();
    void failureShowsTheStatementAsItRan();
    void withoutConnectionEveryStatementIsReported_data();
    void withoutConnectionEveryStatementIsReported();
    void closingWithoutConnectionIsHarmless();
    void recordsetMisuseFails_data();
    void recordsetMisuseFails();
    void moveFirstStartsOverAfterMoving();
    void parametersAreBoundNotSpliced();
    void keysAreBoundAsWholeNumbers();

private:
    db::Recordset run(const QString& statement, const QVariantList& parameters = {})
    {
        return db::runQuery(connection_, {statement, parameters});
    }

    QTemporaryDir folder_;
    db::Connection connection_;
    MessageRecorder boxes_;
};

void TestQueryRunner::init()
{
    const QString path = folder_.filePath(QStringLiteral("drinks.zuv"));
    if (!QFile::exists(path))
        fixture::createDatabase(path, fixture::sampleContent());
    connection_.open(path);
    boxes_.clear();
}

void TestQueryRunner::walksEveryRowInOrder()
{
    db::Recordset drinks = run(QStringLiteral("SELECT Name, ID FROM Drinks ORDER BY ID"));
    QStringList names;
    for (drinks.moveFirst(); !drinks.atEnd(); drinks.moveNext())
        names << drinks.field(QStringLiteral("name")).asText() + QLatin1Char('=') +
                     drinks.field(QStringLiteral("Id")).asText();
    QCOMPARE(names, QStringList({"Martini=1", "Gimlet=2", "Planter's Punch=3", "Manhattan=4"}));
    QVERIFY(boxes_.messages().isEmpty());
}

void TestQueryRunner::emptyResultIsAtEndAtOnceWithoutMessage()
{
    db::Recordset none = run(QStringLiteral("SELECT * FROM Drinks WHERE ID = 99"));
    QVERIFY(!none.isNothing());
    QVERIFY(none.atEnd());
    none.moveFirst();
    QVERIFY(none.atEnd());
    QVERIFY(boxes_.messages().isEmpty());
}

void TestQueryRunner::failedStatementShowsOneBoxAndGivesNothing()
{
    const QString statement = QStringLiteral("SELECT * FROM Nowhere WHERE Name = 'x'");
    QVERIFY(run(statement).isNothing());
    QCOMPARE(boxes_.messages().size(), 1);
    const core::Message& box = boxes_.messages().first();
    QCOMPARE(box.prompt, QStringLiteral("Error executing SQL Statement...\r\n\r\n") + statement);
    // SQLite's failures carry negative numbers, shown with their sign.
    QCOMPARE(box.title, QStringLiteral("SQL Error -1 - no such table: Nowhere"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void TestQueryRunner::failureLeavesTheNextStatementUnaffected()
{
    QVERIFY(run(QStringLiteral("SELEC oops")).isNothing());
    db::Recordset next = run(QStringLiteral("SELECT Name FROM Drinks WHERE ID = 2"));
    QCOMPARE(next.field(QStringLiteral("Name")).asText(), QStringLiteral("Gimlet"));
    QCOMPARE(boxes_.messages().size(), 1);
}

void TestQueryRunner::failureShowsTheStatementAsItRan_data()
{
    QTest::addColumn<db::Query>("query");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a drink's key")
        << db::queries::drinkByKey(7) << "SELECT * FROM Drinks WHERE ID = 7";
    QTest::newRow("a negative key")
        << db::queries::drinksInCategory(-12)
        << "SELECT Drinks.* FROM Drinks INNER JOIN DrinkLookup ON Drinks.ID = "
           "DrinkLookup.DrinkID WHERE CatID = -12 ORDER BY Drinks.Name";
    QTest::newRow("typed text, every use, quotes doubled")
        << db::queries::drinksNamed(QStringLiteral("Planter's"))
        << "SELECT * FROM Drinks WHERE Name LIKE '%' || 'Planter''s' || '%' OR ID IN (SELECT "
           "DrinkID FROM OtherNames WHERE Name LIKE '%' || 'Planter''s' || '%')";
    QVariantList ten;
    for (int number = 1; number <= 10; ++number)
        ten << number;
    QTest::newRow("?10 is not ?1 followed by 0")
        << db::Query{QStringLiteral("SELECT ?10, ?1 FROM Drinks"), ten}
        << "SELECT 10, 1 FROM Drinks";
    QTest::newRow("inside quotes it is text")
        << db::Query{QStringLiteral("SELECT '?1', \"?1\", 'it''s ?1', ?1"), {5}}
        << "SELECT '?1', \"?1\", 'it''s ?1', 5";
    QTest::newRow("Null, and a parameter that has no value")
        << db::Query{QStringLiteral("SELECT ?1, ?2, ?"), {QVariant()}} << "SELECT NULL, ?2, ?";
}

void TestQueryRunner::failureShowsTheStatementAsItRan()
{
    QFETCH(db::Query, query);
    QFETCH(QString, shown);
    const db::Connection neverOpened;
    QVERIFY(db::runQuery(neverOpened, query).isNothing());
    QCOMPARE(boxes_.messages().size(), 1);
    QCOMPARE(boxes_.messages().first().prompt,
             QStringLiteral("Error executing SQL Statement...\r\n\r\n") + shown);
}

void TestQueryRunner::withoutConnectionEveryStatementIsReported_data()
{
    QTest::addColumn<bool>("connectionCreated");
    QTest::newRow("database file missing at start") << false;
    QTest::newRow("connection closed") << true;
}

void TestQueryRunner::withoutConnectionEveryStatementIsReported()
{
    QFETCH(bool, connectionCreated);
    db::Connection neverOpened;
    if (connectionCreated)
        connection_.close();
    const db::Connection& connection = connectionCreated ? connection_ : neverOpened;
    for (int attempt = 0; attempt < 2; ++attempt)
        QVERIFY(db::runQuery(connection, db::queries::drinkCategories()).isNothing());
    QCOMPARE(boxes_.messages().size(), 2);
    QVERIFY(boxes_.messages().first().title.startsWith(QStringLiteral("SQL Error 3709 - ")));
    QVERIFY(boxes_.messages().first().prompt.endsWith(
        QStringLiteral("\r\n\r\nSELECT Category, ID FROM DrinkCategories")));
}

void TestQueryRunner::closingWithoutConnectionIsHarmless()
{
    db::Connection neverOpened;
    neverOpened.close();
    neverOpened.close();
    QVERIFY(!neverOpened.isOpen());
    connection_.close();
    connection_.close();
    QVERIFY(!connection_.isOpen());
}

void TestQueryRunner::recordsetMisuseFails_data()
{
    QTest::addColumn<QString>("misuse");
    QTest::addColumn<int>("failureNumber");
    QTest::newRow("walking nothing") << "nothing" << 91;
    QTest::newRow("unknown column") << "unknown column" << 3265;
    QTest::newRow("reading past the end") << "read at end" << 3021;
    QTest::newRow("moving past the end") << "move at end" << 3021;
}

void TestQueryRunner::recordsetMisuseFails()
{
    QFETCH(QString, misuse);
    QFETCH(int, failureNumber);
    db::Recordset result = misuse == QLatin1String("nothing")
                               ? db::Recordset()
                               : run(QStringLiteral("SELECT Name FROM Drinks WHERE ID = 1"));
    try {
        if (misuse == QLatin1String("nothing")) {
            result.moveFirst();
        } else if (misuse == QLatin1String("unknown column")) {
            result.field(QStringLiteral("Glass"));
        } else {
            result.moveNext();
            QVERIFY(result.atEnd());
            if (misuse == QLatin1String("read at end"))
                result.field(QStringLiteral("Name"));
            else
                result.moveNext();
        }
        QFAIL("no failure");
    } catch (const core::RuntimeError& failure) {
        QCOMPARE(failure.number(), failureNumber);
    }
}

void TestQueryRunner::moveFirstStartsOverAfterMoving()
{
    db::Recordset drinks = run(QStringLiteral("SELECT ID FROM Drinks ORDER BY ID"));
    drinks.moveNext();
    drinks.moveNext();
    drinks.moveFirst();
    QCOMPARE(drinks.field(QStringLiteral("ID")).asInt32(), 1);
}

void TestQueryRunner::parametersAreBoundNotSpliced()
{
    db::Recordset found = run(QStringLiteral("SELECT Name FROM Drinks WHERE Name = ?1"),
                              {QStringLiteral("Planter's Punch")});
    QCOMPARE(found.field(QStringLiteral("Name")).asText(), QStringLiteral("Planter's Punch"));
    db::Recordset injected = run(QStringLiteral("SELECT Name FROM Drinks WHERE Name = ?1"),
                                 {QStringLiteral("x' OR '1'='1")});
    QVERIFY(injected.atEnd());
    QVERIFY(boxes_.messages().isEmpty());
}

void TestQueryRunner::keysAreBoundAsWholeNumbers()
{
    db::Recordset bound = run(QStringLiteral("SELECT typeof(?1) AS Kind, typeof(?2) AS Other"),
                              {qint32{7}, QStringLiteral("7")});
    QCOMPARE(bound.field(QStringLiteral("Kind")).asText(), QStringLiteral("integer"));
    QCOMPARE(bound.field(QStringLiteral("Other")).asText(), QStringLiteral("text"));

    db::Recordset gin = db::runQuery(connection_, db::queries::drinksInCategory(3));
    QStringList names;
    for (gin.moveFirst(); !gin.atEnd(); gin.moveNext())
        names << gin.field(QStringLiteral("Name")).asText();
    QCOMPARE(names, QStringList({"Gimlet", "Martini"}));
    const db::Recordset glass = db::runQuery(connection_, db::queries::glassPicture(1));
    QCOMPARE(glass.field(QStringLiteral("ImgLoc")).asText(), QStringLiteral("cocktail.png"));
    QVERIFY(boxes_.messages().isEmpty());
}

QTEST_MAIN(TestQueryRunner)
#include "test_query_runner.moc"
