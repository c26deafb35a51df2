#include "db/connection.h"
#include "ingredients/makeable.h"
#include "ingredients/vocabulary.h"

#include <QTest>

using ingredients::Vocabulary;

namespace {

// A small tree: rum and its children, gin, a juice, water and ice always at hand.
const QByteArray kVocabulary = R"([
  {"name": "spirits", "kind": "spirit", "abv": 40},
  {"name": "rum", "parent": "spirits", "kind": "spirit", "abv": 40},
  {"name": "white rum", "parent": "rum", "kind": "spirit", "abv": 40},
  {"name": "aged rum", "parent": "rum", "kind": "spirit", "abv": 40},
  {"name": "brandy", "parent": "spirits", "kind": "spirit", "abv": 40},
  {"name": "gin", "parent": "spirits", "kind": "spirit", "abv": 40},
  {"name": "fresh lime juice", "kind": "juice", "abv": 0, "words": ["lime juice"]},
  {"name": "simple syrup", "kind": "syrup", "abv": 0},
  {"name": "mint", "kind": "fruit and herb", "abv": 0},
  {"name": "water", "kind": "water and ice", "abv": 0, "words": ["soda"]}
])";

const Vocabulary& vocabulary()
{
    static const Vocabulary tree = Vocabulary::fromJson(kVocabulary);
    return tree;
}

QSet<int> shelf(const QStringList& names)
{
    QSet<int> bottles;
    for (const QString& name : names)
        bottles.insert(vocabulary().find(name));
    return bottles;
}

} // namespace

// Which drinks a shelf makes, which one more bottle would, and which bottle to buy next.
class TestMakeable : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void drinkIsMakeable_data();
    void drinkIsMakeable();
    void oneBottleAwayNamesTheBottle_data();
    void oneBottleAwayNamesTheBottle();
    void buyNextRanksByDrinksMade();
    void brokenVocabulariesAreRefused_data();
    void brokenVocabulariesAreRefused();

private:
    // One drink with the given ingredient lines, read back as the program reads a database.
    ingredients::RecipeIndex index(const QStringList& drinks);

    db::Connection drinks_;
};

void TestMakeable::init()
{
    drinks_.open(QStringLiteral(":memory:"), db::Connection::Mode::Create);
    drinks_.execute(
        QStringLiteral("CREATE TABLE Drinks (ID INTEGER, Name TEXT, Ingredients TEXT)"));
}

ingredients::RecipeIndex TestMakeable::index(const QStringList& drinks)
{
    for (qsizetype at = 0; at < drinks.size(); ++at) {
        db::Statement insert =
            drinks_.prepare(QStringLiteral("INSERT INTO Drinks VALUES (?1, ?2, ?3)"));
        insert.bind(1, at + 1);
        insert.bind(2, QStringLiteral("Drink %1").arg(at + 1));
        insert.bind(3, QString(drinks.at(at)).replace(QLatin1Char('|'), QLatin1String("\r\n")));
        insert.step();
    }
    return ingredients::RecipeIndex(drinks_, vocabulary());
}

void TestMakeable::drinkIsMakeable_data()
{
    QTest::addColumn<QString>("lines"); // joined by "|"
    QTest::addColumn<QStringList>("bottles");
    QTest::addColumn<bool>("makeable");

    const QString daiquiri = QStringLiteral("2 oz white rum|1 oz lime juice|1/2 oz simple syrup");
    QTest::newRow("everything there")
        << daiquiri << QStringList{"white rum", "fresh lime juice", "simple syrup"} << true;
    QTest::newRow("one missing") << daiquiri << QStringList{"white rum", "fresh lime juice"}
                                 << false;
    QTest::newRow("a child meets its parent")
        << "2 oz rum|1 oz lime juice" << QStringList{"aged rum", "fresh lime juice"} << true;
    QTest::newRow("a parent never meets its child")
        << "2 oz aged rum|1 oz lime juice" << QStringList{"rum", "fresh lime juice"} << false;
    QTest::newRow("a grandchild meets the group")
        << "2 oz spirits" << QStringList{"white rum"} << true;
    QTest::newRow("either alternative")
        << "2 oz aged rum or brandy" << QStringList{"brandy"} << true;
    QTest::newRow("neither alternative")
        << "2 oz aged rum or brandy" << QStringList{"gin"} << false;
    QTest::newRow("garnish not needed")
        << "2 oz gin|Mint sprig, to garnish" << QStringList{"gin"} << true;
    QTest::newRow("optional not needed")
        << "2 oz gin|1 dash simple syrup (optional)" << QStringList{"gin"} << true;
    QTest::newRow("water and ice always there")
        << "2 oz gin|Top with soda" << QStringList{"gin"} << true;
    QTest::newRow("an unknown line is never met")
        << "2 oz gin|1 oz zzyzx tincture" << QStringList{"gin"} << false;
    QTest::newRow("an empty shelf") << "2 oz gin" << QStringList{} << false;
}

void TestMakeable::drinkIsMakeable()
{
    QFETCH(QString, lines);
    QFETCH(QStringList, bottles);
    QFETCH(bool, makeable);
    const ingredients::RecipeIndex recipes = index({lines});
    const QList<qint32> made = ingredients::makeableDrinks(recipes, {vocabulary(), shelf(bottles)});
    QCOMPARE(made, makeable ? QList<qint32>{1} : QList<qint32>{});
}

void TestMakeable::oneBottleAwayNamesTheBottle_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QStringList>("bottles");
    QTest::addColumn<QStringList>("missing"); // empty: not one bottle away

    QTest::newRow("one line missing")
        << "2 oz gin|1 oz lime juice" << QStringList{"gin"} << QStringList{"fresh lime juice"};
    QTest::newRow("two lines missing")
        << "2 oz gin|1 oz lime juice|1 oz simple syrup" << QStringList{"gin"} << QStringList{};
    // Whichever line comes first.
    QTest::newRow("one bottle meets two lines")
        << "1 oz white rum|1 oz rum|1 oz gin" << QStringList{"gin"} << QStringList{"white rum"};
    QTest::newRow("one bottle meets two lines, the wider first")
        << "1 oz rum|1 oz white rum|1 oz gin" << QStringList{"gin"} << QStringList{"white rum"};
    QTest::newRow("either alternative would do")
        << "2 oz aged rum or brandy|1 oz gin" << QStringList{"gin"}
        << QStringList{"aged rum", "brandy"};
    QTest::newRow("already makeable") << "2 oz gin" << QStringList{"gin"} << QStringList{};
    QTest::newRow("the missing line is unknown")
        << "2 oz gin|1 oz zzyzx" << QStringList{"gin"} << QStringList{};
}

void TestMakeable::oneBottleAwayNamesTheBottle()
{
    QFETCH(QString, lines);
    QFETCH(QStringList, bottles);
    QFETCH(QStringList, missing);
    const ingredients::RecipeIndex recipes = index({lines});
    const QList<ingredients::MissingOne> away =
        ingredients::drinksOneBottleAway(recipes, {vocabulary(), shelf(bottles)});
    QStringList named;
    for (const ingredients::MissingOne& drink : away) {
        QCOMPARE(drink.drinkKey, 1);
        for (const int bottle : drink.bottles)
            named << vocabulary().at(bottle).name;
    }
    QCOMPARE(named, missing);
}

void TestMakeable::buyNextRanksByDrinksMade()
{
    const ingredients::RecipeIndex recipes =
        index({"2 oz gin|1 oz lime juice", "2 oz gin|1 oz simple syrup", "2 oz gin|Lime juice",
               "2 oz brandy|1 oz simple syrup|1 oz lime juice", "2 oz gin"});
    const QList<ingredients::BottleToBuy> ranked =
        ingredients::bottlesToBuyNext(recipes, {vocabulary(), shelf({"gin"})});
    QStringList shown;
    for (const ingredients::BottleToBuy& bottle : ranked)
        shown << QStringLiteral("%1 %2")
                     .arg(vocabulary().at(bottle.ingredient).name)
                     .arg(bottle.drinks);
    QCOMPARE(shown, (QStringList{"fresh lime juice 2", "simple syrup 1"}));
}

void TestMakeable::brokenVocabulariesAreRefused_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("not a list") << QByteArray(R"({"name": "gin"})");
    QTest::newRow("unknown parent")
        << QByteArray(R"([{"name": "gin", "parent": "nothing", "kind": "spirit", "abv": 40}])");
    QTest::newRow("a loop") << QByteArray(
        R"([{"name": "a", "parent": "b", "kind": "spirit", "abv": 40},
            {"name": "b", "parent": "a", "kind": "spirit", "abv": 40}])");
    QTest::newRow("twice, accents aside") << QByteArray(
        R"([{"name": "crème", "kind": "dairy and egg", "abv": 0},
            {"name": "CREME", "kind": "dairy and egg", "abv": 0}])");
    QTest::newRow("one word, two meanings") << QByteArray(
        R"([{"name": "a", "kind": "spirit", "abv": 40, "words": ["x"]},
            {"name": "b", "kind": "spirit", "abv": 40, "words": ["x"]}])");
    QTest::newRow("unknown kind") << QByteArray(
        R"([{"name": "gin", "kind": "potion", "abv": 40}])");
    QTest::newRow("no strength") << QByteArray(R"([{"name": "gin", "kind": "spirit"}])");
}

void TestMakeable::brokenVocabulariesAreRefused()
{
    QFETCH(QByteArray, json);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, Vocabulary::fromJson(json));
}

QTEST_GUILESS_MAIN(TestMakeable)
#include "test_makeable.moc"
