#include "db/schema.h"

#include "db/connection.h"
#include "db/key_ranges.h"
#include "db/recordset.h"
#include "db/text_rules.h"

namespace db {

QString drinkDatabaseSchema()
{
    // The category keys keep to their ranges: the option list tells them apart by range.
    // OtherNames holds the other names a drink is known by (Brandy Alexander for Alexander).
    // DataInfo holds the date of the data (ISO 8601), which the drink-list update compares.
    return QStringLiteral(R"sql(
CREATE TABLE Glasses (
    ID INTEGER PRIMARY KEY CHECK (ID BETWEEN %2 AND %3),
    Name TEXT NOT NULL,
    ImgLoc TEXT NOT NULL
);
CREATE TABLE DrinkCategories (
    ID INTEGER PRIMARY KEY CHECK (ID BETWEEN %4 AND %5),
    Category TEXT NOT NULL
);
CREATE TABLE Drinks (
    ID INTEGER PRIMARY KEY,
    Name TEXT NOT NULL COLLATE %1,
    GlassID INTEGER REFERENCES Glasses (ID),
    Ingredients TEXT,
    Notes TEXT
);
CREATE TABLE DrinkLookup (
    DrinkID INTEGER NOT NULL REFERENCES Drinks (ID),
    CatID INTEGER NOT NULL REFERENCES DrinkCategories (ID)
);
CREATE INDEX DrinkLookupByCategory ON DrinkLookup (CatID, DrinkID);
CREATE TABLE ToastCategories (
    ID INTEGER PRIMARY KEY CHECK (ID BETWEEN %6 AND %7),
    Category TEXT NOT NULL
);
CREATE TABLE Toasts (
    ID INTEGER PRIMARY KEY,
    CatID INTEGER NOT NULL REFERENCES ToastCategories (ID),
    Toast TEXT
);
CREATE INDEX ToastsByCategory ON Toasts (CatID);
CREATE TABLE OtherNames (
    DrinkID INTEGER NOT NULL REFERENCES Drinks (ID),
    Name TEXT NOT NULL COLLATE %1
);
CREATE INDEX OtherNamesByDrink ON OtherNames (DrinkID);
CREATE TABLE DataInfo (
    DataDate TEXT NOT NULL
);
)sql")
        .arg(QLatin1String(kNameCollation))
        .arg(keys::kFirstGlass)
        .arg(keys::kLastGlass)
        .arg(keys::kFirstDrinkCategory)
        .arg(keys::kLastDrinkCategory)
        .arg(keys::kFirstToastCategory)
        .arg(keys::kLastToastCategory);
}

void provideOtherNames(Connection& connection)
{
    // SQLite finds temporary tables before those of the file, so only a file without the
    // table gets the stand-in.
    Recordset found = Recordset::execute(
        connection, QStringLiteral("SELECT count(*) AS Found FROM main.sqlite_schema "
                                   "WHERE type = 'table' AND name = 'OtherNames'"));
    if (found.field(QStringLiteral("Found")).asInt32() == 0)
        connection.execute(QStringLiteral(
            "CREATE TEMP TABLE OtherNames (DrinkID INTEGER NOT NULL, Name TEXT NOT NULL)"));
}

} // namespace db
