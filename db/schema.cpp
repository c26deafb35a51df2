#include "db/schema.h"

#include "db/text_rules.h"

namespace db {

QString drinkDatabaseSchema()
{
    // Drink category keys stay within 1..9999 and toast category keys at 0 or more, so that
    // 10000 + key still fits a 32-bit integer: the option list tells them apart by range.
    // DataInfo holds the date of the data (ISO 8601), which the drink-list update compares.
    return QStringLiteral(R"sql(
CREATE TABLE Glasses (
    ID INTEGER PRIMARY KEY CHECK (ID BETWEEN 1 AND 32767),
    Name TEXT NOT NULL,
    ImgLoc TEXT NOT NULL
);
CREATE TABLE DrinkCategories (
    ID INTEGER PRIMARY KEY CHECK (ID BETWEEN 1 AND 9999),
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
    ID INTEGER PRIMARY KEY CHECK (ID BETWEEN 0 AND 2147473647),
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
        .arg(QLatin1String(kNameCollation));
}

} // namespace db
