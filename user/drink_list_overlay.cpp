#include "user/drink_list_overlay.h"

#include "db/connection.h"
#include "db/text_rules.h"

namespace user {

void showOwnDrinks(db::Connection& drinks, const QList<StoredOwnDrink>& ownDrinks)
{
    // Temporary objects live with the connection only, and unqualified names find them
    // before the database's own tables.
    drinks.execute(QStringLiteral("DROP VIEW IF EXISTS temp.Drinks;"
                                  "DROP VIEW IF EXISTS temp.DrinkLookup;"
                                  "DROP TABLE IF EXISTS temp.OwnDrinks;"
                                  "DROP TABLE IF EXISTS temp.OwnDrinkLookup;"));
    if (ownDrinks.isEmpty())
        return;
    const QString collation = QLatin1String(db::kNameCollation);
    drinks.execute(
        QStringLiteral(
            "CREATE TEMP TABLE OwnDrinks (ID INTEGER PRIMARY KEY, Name TEXT NOT NULL COLLATE %1, "
            "GlassID INTEGER, Ingredients TEXT, Notes TEXT);"
            "CREATE TEMP TABLE OwnDrinkLookup (DrinkID INTEGER NOT NULL, CatID INTEGER NOT NULL, "
            "UNIQUE (DrinkID, CatID));"
            "CREATE TEMP VIEW Drinks AS SELECT ID, Name, GlassID, Ingredients, Notes FROM "
            "main.Drinks UNION ALL SELECT ID, Name, GlassID, Ingredients, Notes FROM "
            "temp.OwnDrinks;"
            "CREATE TEMP VIEW DrinkLookup AS SELECT DrinkID, CatID FROM main.DrinkLookup UNION ALL "
            "SELECT DrinkID, CatID FROM temp.OwnDrinkLookup;")
            .arg(collation));
    db::Statement drink = drinks.prepare(
        QStringLiteral("INSERT INTO temp.OwnDrinks VALUES (?1, ?2, (SELECT ID FROM main.Glasses "
                       "WHERE Name = ?3 COLLATE %1 LIMIT 1), ?4, ?5)")
            .arg(collation));
    db::Statement category = drinks.prepare(
        // Categories named alike ("Gin", "GIN") are one: the drink is listed there once.
        QStringLiteral("INSERT OR IGNORE INTO temp.OwnDrinkLookup SELECT ?1, ID FROM "
                       "main.DrinkCategories WHERE Category = ?2 COLLATE %1 LIMIT 1")
            .arg(collation));
    for (const auto& [id, own] : ownDrinks) {
        const qint64 key = -id;
        drink.bind(1, key);
        drink.bind(2, own.name);
        drink.bind(3, own.glass);
        drink.bind(4, own.ingredients);
        drink.bind(5, own.notes);
        drink.step();
        drink.reset();
        for (const QString& name : own.categories) {
            category.bind(1, key);
            category.bind(2, name);
            category.step();
            category.reset();
        }
    }
}

} // namespace user
