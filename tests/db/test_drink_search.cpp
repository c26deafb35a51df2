#include "db/connection.h"
#include "db/drink_queries.h"
#include "db/schema.h"
#include "ingredients/ingredient_find.h"
#include "ingredients/recipe_index.h"
#include "ingredients/vocabulary.h"
#include "support/fixture_database.h"
#include "support/message_recorder.h"

#include <QTest>
#include <memory>

namespace {

// Names and ingredients as people write them: accents, other names, phrases, apostrophes.
const char* const kDrinks = R"sql(
INSERT INTO Drinks (ID, Name, Ingredients, Notes) VALUES
    (1, 'Piña Colada', '2 oz (60 ml) white rum' || char(13, 10) || '3 oz (90 ml) pineapple juice'
        || char(13, 10) || '1 oz (30 ml) coconut cream', 'Blend.'),
    (2, 'Vieux Carré', '3/4 oz (22.5 ml) rye' || char(13, 10) || '3/4 oz (22.5 ml) cognac'
        || char(13, 10) || '3/4 oz (22.5 ml) sweet vermouth', 'Stir.'),
    (3, 'Gimlet', '2 oz (60 ml) gin' || char(13, 10) || '3/4 oz (22.5 ml) fresh lime juice', 'Shake.'),
    (4, 'Alexander', '1 oz (30 ml) cognac' || char(13, 10) || '1 oz (30 ml) crème de cacao'
        || char(13, 10) || '1 oz (30 ml) cream', 'Shake.'),
    (5, 'Gin Rickey', '2 oz (60 ml) gin' || char(13, 10) || '1/2 lime, squeezed', 'Build.'),
    (6, 'Planter''s Punch', '3 oz (90 ml) dark rum' || char(13, 10) || '1 oz (30 ml) lime juice'
        || char(13, 10) || '1 dash ginger syrup',
        'Shake.'),
    (7, 'South Side', '2 oz (60 ml) gin' || char(13, 10) || '1 oz (30 ml) lime juice'
        || char(13, 10) || 'mint', 'Shake.'),
    (8, 'Spritz Veneziano', '3 oz (90 ml) prosecco' || char(13, 10) || '2 oz (60 ml) bitter orange aperitif',
        'Build.'),
    (9, 'Boulevardier', '1 oz (30 ml) bourbon' || char(13, 10) || '1 oz (30 ml) bitter red aperitif'
        || char(13, 10) || '1 oz (30 ml) sweet vermouth', 'Stir.'),
    (10, 'Daiquiri', '2 oz (60 ml) Bacardi' || char(13, 10) || '3/4 oz (22.5 ml) lime juice'
        || char(13, 10) || '1/2 oz (15 ml) simple syrup', 'Shake.'),
    (11, 'Americano', '1 1/2 oz (45 ml) Campari' || char(13, 10) || '1 1/2 oz (45 ml) sweet vermouth'
        || char(13, 10) || 'Top with soda water' || char(13, 10) || 'Orange wheel, to garnish', 'Build.'),
    (12, 'Buck', '2 oz (60 ml) vodka' || char(13, 10) || '1/2 oz (15 ml) bourbon, if you like'
        || char(13, 10) || 'Top with ginger ale', 'Build.');
)sql";

// A small tree: groups above bottles, brands as words of an entry, a fruit known only under
// its group. Lime and mint stay unknown, searched as text.
const char* const kVocabulary = R"json([
    {"name": "spirits", "kind": "spirit", "abv": 40},
    {"name": "whiskey", "parent": "spirits", "kind": "spirit", "abv": 40, "words": ["whisky"]},
    {"name": "bourbon", "parent": "whiskey", "kind": "spirit", "abv": 45},
    {"name": "rye whiskey", "parent": "whiskey", "kind": "spirit", "abv": 45, "words": ["rye"]},
    {"name": "rum", "parent": "spirits", "kind": "spirit", "abv": 40},
    {"name": "white rum", "parent": "rum", "kind": "spirit", "abv": 40, "words": ["Bacardi"]},
    {"name": "dark rum", "parent": "rum", "kind": "spirit", "abv": 40},
    {"name": "gin", "parent": "spirits", "kind": "spirit", "abv": 40},
    {"name": "cognac", "parent": "spirits", "kind": "spirit", "abv": 40},
    {"name": "bitter aperitif", "kind": "liqueur", "abv": 20},
    {"name": "bitter red aperitif", "parent": "bitter aperitif", "kind": "liqueur", "abv": 25,
     "words": ["Campari"]},
    {"name": "bitter orange aperitif", "parent": "bitter aperitif", "kind": "liqueur", "abv": 11,
     "words": ["Aperol"]},
    {"name": "sweet vermouth", "kind": "wine", "abv": 16},
    {"name": "ginger ale", "kind": "soda and mixer", "abv": 0},
    {"name": "citrus", "kind": "fruit and herb", "abv": 0},
    {"name": "orange", "parent": "citrus", "kind": "fruit and herb", "abv": 0}
])json";

const char* const kOtherNames = R"sql(
INSERT INTO OtherNames VALUES (4, 'Brandy Alexander'), (7, 'Southside'), (7, 'South Side Fizz'),
    (8, 'Aperol Spritz'), (3, 'Gin Gimlet');
)sql";

const QStringList kEveryDrink{"Piña Colada",  "Vieux Carré",     "Gimlet",     "Alexander",
                              "Gin Rickey",   "Planter's Punch", "South Side", "Spritz Veneziano",
                              "Boulevardier", "Daiquiri",        "Americano",  "Buck"};

QStringList names(const db::Connection& connection, const db::Query& query)
{
    QStringList found;
    db::Recordset rows = db::runQuery(connection, query);
    if (rows.isNothing())
        return {QStringLiteral("(failed)")};
    for (rows.moveFirst(); !rows.atEnd(); rows.moveNext())
        found << rows.field(QStringLiteral("Name")).asText();
    return found;
}

} // namespace

// Finding drinks by name (their own or another) and by ingredients, the way people type.
class TestDrinkSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void byName_data();
    void byName();
    void byIngredients_data();
    void byIngredients();
    void databaseWithoutOtherNamesStillFindsByName();

private:
    db::Connection connection_;
    MessageRecorder boxes_;
    ingredients::Vocabulary vocabulary_;
    std::unique_ptr<ingredients::RecipeIndex> recipes_;
};

void TestDrinkSearch::initTestCase()
{
    connection_.open(QStringLiteral(":memory:"), db::Connection::Mode::Create);
    connection_.execute(fixture::schema() + QString::fromUtf8(kDrinks) +
                        QString::fromUtf8(kOtherNames));
    vocabulary_ = ingredients::Vocabulary::fromJson(kVocabulary);
    recipes_ = std::make_unique<ingredients::RecipeIndex>(connection_, vocabulary_);
}

void TestDrinkSearch::byName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("plain letters find accents") << "pina" << QStringList{"Piña Colada"};
    QTest::newRow("any case, accents typed") << "VIEUX CARRÉ" << QStringList{"Vieux Carré"};
    QTest::newRow("accents left out") << "vieux carre" << QStringList{"Vieux Carré"};
    QTest::newRow("other name, listed under its own")
        << "brandy alexander" << QStringList{"Alexander"};
    QTest::newRow("two other names match, listed once") << "south" << QStringList{"South Side"};
    QTest::newRow("own and other name match, listed once") << "gimlet" << QStringList{"Gimlet"};
    QTest::newRow("other name with part of a word") << "aperol" << QStringList{"Spritz Veneziano"};
    QTest::newRow("in the order of the drinks") << "gin" << QStringList{"Gimlet", "Gin Rickey"};
    QTest::newRow("apostrophe") << "planter's" << QStringList{"Planter's Punch"};
    QTest::newRow("wildcards still act") << "g_m" << QStringList{"Gimlet"};
    QTest::newRow("percent is any run") << "v%x" << QStringList{"Vieux Carré"};
    QTest::newRow("set") << "[vw]ieux" << QStringList{"Vieux Carré"};
    QTest::newRow("injection finds nothing") << "' OR '1'='1" << QStringList{};
    QTest::newRow("nothing typed lists every drink") << "" << kEveryDrink;
}

void TestDrinkSearch::byName()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    QCOMPARE(names(connection_, db::queries::drinksNamed(typed)), expected);
    QVERIFY(boxes_.messages().isEmpty());
}

void TestDrinkSearch::byIngredients_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("one word") << "cognac" << QStringList{"Vieux Carré", "Alexander"};
    QTest::newRow("every word must be there")
        << "gin, lime" << QStringList{"Gimlet", "Gin Rickey", "South Side"};
    QTest::newRow("a phrase stays one") << "gin, lime juice" << QStringList{"Gimlet", "South Side"};
    // "gin" is known too, and neither its lines nor its text reach "ginger ale".
    QTest::newRow("whole words only") << "gin" << QStringList{"Gimlet", "Gin Rickey", "South Side"};
    QTest::newRow("a word at the start of a line") << "mint" << QStringList{"South Side"};
    QTest::newRow("no drink has them all") << "gin, cognac" << QStringList{};
    QTest::newRow("accents and case left out") << "CREME DE CACAO" << QStringList{"Alexander"};
    QTest::newRow("spaces and empty parts ignored")
        << " , mint ,, gin " << QStringList{"South Side"};
    QTest::newRow("apostrophe and quotes are plain text")
        << "'; DROP TABLE Drinks; --" << QStringList{};
    QTest::newRow("wildcards still act") << "d_rk rum" << QStringList{"Planter's Punch"};
    // The vocabulary: a phrase it knows also finds the lines naming that entry or one below it.
    QTest::newRow("a brand finds its entry's lines")
        << "campari" << QStringList{"Boulevardier", "Americano"};
    QTest::newRow("an entry finds the lines below it")
        << "rum" << QStringList{"Piña Colada", "Planter's Punch", "Daiquiri"};
    QTest::newRow("a group finds every branch, optional lines too")
        << "whisky" << QStringList{"Vieux Carré", "Boulevardier", "Buck"};
    QTest::newRow("a group finds a garnish line") << "citrus" << QStringList{"Americano"};
    QTest::newRow("an entry's name, typed loosely")
        << "Bitter  Aperitif" << QStringList{"Spritz Veneziano", "Boulevardier", "Americano"};
    QTest::newRow("an unknown word stays text") << "soda water" << QStringList{"Americano"};
    QTest::newRow("a wildcard keeps a known word a pattern")
        << "campar%" << QStringList{"Americano"};
    QTest::newRow("a known and an unknown phrase together")
        << "rum, lime juice" << QStringList{"Planter's Punch", "Daiquiri"};
    QTest::newRow("two known phrases together")
        << "campari, whiskey" << QStringList{"Boulevardier"};
    QTest::newRow("nothing typed lists every drink") << "" << kEveryDrink;
    QTest::newRow("only commas list every drink") << ", ," << kEveryDrink;
}

void TestDrinkSearch::byIngredients()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    const ingredients::RecipeIndex& recipes = *recipes_;
    const auto phrases = ingredients::ingredientFindPhrases(
        typed, vocabulary_, [&recipes]() -> const ingredients::RecipeIndex& { return recipes; });
    QCOMPARE(names(connection_, db::queries::drinksWithIngredients(phrases)), expected);
    QVERIFY(boxes_.messages().isEmpty());
}

void TestDrinkSearch::databaseWithoutOtherNamesStillFindsByName()
{
    // A drink database from before other names existed.
    db::Connection older;
    older.open(QStringLiteral(":memory:"), db::Connection::Mode::Create);
    older.execute(fixture::looseSchema() + QString::fromUtf8(kDrinks));
    db::provideOtherNames(older);
    QCOMPARE(names(older, db::queries::drinksNamed(QStringLiteral("alex"))),
             QStringList{"Alexander"});
    QCOMPARE(names(older, db::queries::drinksNamed(QStringLiteral("brandy alexander"))),
             QStringList{});
    // A database that has the table keeps its own rows.
    db::provideOtherNames(connection_);
    QCOMPARE(names(connection_, db::queries::drinksNamed(QStringLiteral("brandy alexander"))),
             QStringList{"Alexander"});
    QVERIFY(boxes_.messages().isEmpty());
}

QTEST_GUILESS_MAIN(TestDrinkSearch)
#include "test_drink_search.moc"
