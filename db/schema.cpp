#include "db/schema.h"

#include "db/key_ranges.h"
#include "db/text_rules.h"

namespace db {

QString drinkDatabaseSchema()
{
    // The category keys keep to their ranges: the option list tells them apart by range.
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

} // namespace db
