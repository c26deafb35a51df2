#pragma once

#include "db/key_ranges.h"
#include "db/text_rules.h"

#include <cstdint>
#include <string>

// The tables of a drink database, as SQL: with the keys and ranges that the main window's
// option list relies on, and the indexes that the statements look up by. Plain C++, shared
// with the reader program, which writes these tables itself.
namespace db::schema {

// A table keyed by ID within a range, with one text column that every row fills.
inline std::string keyedTable(const char* table, std::int32_t first, std::int32_t last,
                              const char* text)
{
    return std::string("CREATE TABLE ") + table +
           " (\n    ID INTEGER PRIMARY KEY CHECK (ID BETWEEN " + std::to_string(first) + " AND " +
           std::to_string(last) + "),\n    " + text + " TEXT NOT NULL";
}

// Glasses, drink categories, drinks and their categories; OtherNames, the other names a
// drink is known by (Brandy Alexander for Alexander); DataInfo, the date of the data (ISO
// 8601), which the drink-list update compares. The category keys keep to their ranges: the
// option list tells them apart by range.
inline std::string drinkTables()
{
    std::string nameColumn = "Name TEXT NOT NULL COLLATE ";
    nameColumn += kNameCollation;
    return keyedTable("Glasses", keys::kFirstGlass, keys::kLastGlass, "Name") +
           ",\n    ImgLoc TEXT NOT NULL\n);\n" +
           keyedTable("DrinkCategories", keys::kFirstDrinkCategory, keys::kLastDrinkCategory,
                      "Category") +
           "\n);\n"
           "CREATE TABLE Drinks (\n"
           "    ID INTEGER PRIMARY KEY,\n"
           "    " +
           nameColumn +
           ",\n"
           "    GlassID INTEGER REFERENCES Glasses (ID),\n"
           "    Ingredients TEXT,\n"
           "    Notes TEXT\n"
           ");\n"
           "CREATE TABLE DrinkLookup (\n"
           "    DrinkID INTEGER NOT NULL REFERENCES Drinks (ID),\n"
           "    CatID INTEGER NOT NULL REFERENCES DrinkCategories (ID)\n"
           ");\n"
           "CREATE TABLE OtherNames (\n"
           "    DrinkID INTEGER NOT NULL REFERENCES Drinks (ID),\n"
           "    " +
           nameColumn +
           "\n);\n"
           "CREATE TABLE DataInfo (\n"
           "    DataDate TEXT NOT NULL\n"
           ");\n";
}

// The indexes of the drink tables: made after the tables are filled, which is quicker.
inline std::string drinkIndexes()
{
    return "CREATE INDEX DrinkLookupByCategory ON DrinkLookup (CatID, DrinkID);\n"
           "CREATE INDEX OtherNamesByDrink ON OtherNames (DrinkID);\n";
}

// The toasts and their categories.
inline std::string toastTables()
{
    return keyedTable("ToastCategories", keys::kFirstToastCategory, keys::kLastToastCategory,
                      "Category") +
           "\n);\n"
           "CREATE TABLE Toasts (\n"
           "    ID INTEGER PRIMARY KEY,\n"
           "    CatID INTEGER NOT NULL REFERENCES ToastCategories (ID),\n"
           "    Toast TEXT\n"
           ");\n";
}

inline std::string toastIndexes()
{
    return "CREATE INDEX ToastsByCategory ON Toasts (CatID);\n";
}

// Every table and index of a drink database.
inline std::string drinkDatabase()
{
    return drinkTables() + toastTables() + drinkIndexes() + toastIndexes();
}

} // namespace db::schema
