#include "user/drink_list_overlay.h"

#include "db/connection.h"
#include "db/text_rules.h"

#include <QHash>
#include <QSet>
#include <optional>

namespace user {

namespace {

void createOverlay(db::Connection& drinks)
{
    const QString collation = QLatin1String(db::kNameCollation);
    drinks.execute(
        QStringLiteral(
            "CREATE TEMP TABLE OwnDrinks (ID INTEGER PRIMARY KEY, Name TEXT NOT NULL COLLATE %1, "
            "GlassID INTEGER, Ingredients TEXT, Notes TEXT);"
            "CREATE TEMP TABLE OwnDrinkLookup (DrinkID INTEGER NOT NULL, CatID INTEGER NOT NULL);"
            "CREATE TEMP VIEW Drinks AS SELECT ID, Name, GlassID, Ingredients, Notes FROM "
            "main.Drinks UNION ALL SELECT ID, Name, GlassID, Ingredients, Notes FROM "
            "temp.OwnDrinks;"
            "CREATE TEMP VIEW DrinkLookup AS SELECT DrinkID, CatID FROM main.DrinkLookup UNION ALL "
            "SELECT DrinkID, CatID FROM temp.OwnDrinkLookup;")
            .arg(collation));
}

void fillOverlay(db::Connection& drinks, const QList<StoredOwnDrink>& ownDrinks)
{
    const QString collation = QLatin1String(db::kNameCollation);
    db::Statement drink = drinks.prepare(
        QStringLiteral("INSERT INTO temp.OwnDrinks VALUES (?1, ?2, (SELECT ID FROM main.Glasses "
                       "WHERE Name = ?3 COLLATE %1 LIMIT 1), ?4, ?5)")
            .arg(collation));
    db::Statement findCategory = drinks.prepare(
        QStringLiteral("SELECT ID FROM main.DrinkCategories WHERE Category = ?1 COLLATE %1 "
                       "LIMIT 1")
            .arg(collation));
    db::Statement category =
        drinks.prepare(QStringLiteral("INSERT INTO temp.OwnDrinkLookup VALUES (?1, ?2)"));
    // Own drinks share a few category names between them: each name is looked up once, with
    // the drink list's own comparison.
    QHash<QString, std::optional<qint64>> categoryKeys;
    const auto categoryKey = [&](const QString& name) {
        auto found = categoryKeys.constFind(name);
        if (found == categoryKeys.cend()) {
            findCategory.bind(1, name);
            std::optional<qint64> key;
            if (findCategory.step())
                key = findCategory.value(0).asText().toLongLong();
            findCategory.reset();
            found = categoryKeys.insert(name, key);
        }
        return *found;
    };
    for (const auto& [id, own] : ownDrinks) {
        const qint64 key = -id;
        drink.bind(1, key);
        drink.bind(2, own.name);
        drink.bind(3, own.glass);
        drink.bind(4, own.ingredients);
        drink.bind(5, own.notes);
        drink.step();
        drink.reset();
        // Categories named alike ("Gin", "GIN") are one: the drink is listed there once.
        QSet<qint64> listedIn;
        for (const QString& name : own.categories) {
            const std::optional<qint64> categoryId = categoryKey(name);
            if (!categoryId || listedIn.contains(*categoryId))
                continue;
            listedIn.insert(*categoryId);
            category.bind(1, key);
            category.bind(2, *categoryId);
            category.step();
            category.reset();
        }
    }
}

} // namespace

void showOwnDrinks(db::Connection& drinks, const QList<StoredOwnDrink>& ownDrinks)
{
    // Temporary objects live with the connection only, and unqualified names find them
    // before the database's own tables. One transaction for it all: each insert on its own
    // would be a transaction of its own, and cost a thousand times more.
    drinks.execute(QStringLiteral("SAVEPOINT own_drinks;"
                                  "DROP VIEW IF EXISTS temp.Drinks;"
                                  "DROP VIEW IF EXISTS temp.DrinkLookup;"
                                  "DROP TABLE IF EXISTS temp.OwnDrinks;"
                                  "DROP TABLE IF EXISTS temp.OwnDrinkLookup;"));
    try {
        if (!ownDrinks.isEmpty()) {
            createOverlay(drinks);
            fillOverlay(drinks, ownDrinks);
        }
    } catch (...) {
        drinks.execute(QStringLiteral("ROLLBACK TO own_drinks; RELEASE own_drinks"));
        throw;
    }
    drinks.execute(QStringLiteral("RELEASE own_drinks"));
}

} // namespace user
