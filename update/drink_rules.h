#pragma once

#include "db/key_ranges.h"

#include <cstdint>
#include <limits>

// What each column of a drink database must hold: what the program's statements read, and
// what its option list and windows rely on (category keys apart by range, glass keys small
// enough for the picture lookup). Plain C++, shared with the reader program, which checks
// every value of an update against these as it reads them.
namespace update::rules {

enum class Kind {
    WholeNumber, // an integer, or a floating-point number without fraction (a Jet Double key)
    Text,
    Date, // DataInfo.DataDate: a date, as text or as a Jet date
};

struct ColumnRule
{
    const char* table;
    const char* column;
    Kind kind;
    bool required;       // Null is not allowed
    bool unique = false; // the table's key
    std::int64_t minimum = std::numeric_limits<std::int32_t>::min();
    std::int64_t maximum = std::numeric_limits<std::int32_t>::max();
};

inline constexpr ColumnRule kColumnRules[] = {
    {"Glasses", "ID", Kind::WholeNumber, true, true, db::keys::kFirstGlass, db::keys::kLastGlass},
    {"Glasses", "Name", Kind::Text, true},
    {"Glasses", "ImgLoc", Kind::Text, true},
    {"DrinkCategories", "ID", Kind::WholeNumber, true, true, db::keys::kFirstDrinkCategory,
     db::keys::kLastDrinkCategory},
    {"DrinkCategories", "Category", Kind::Text, true},
    {"Drinks", "ID", Kind::WholeNumber, true, true},
    {"Drinks", "Name", Kind::Text, true},
    {"Drinks", "GlassID", Kind::WholeNumber, false, false, std::numeric_limits<std::int16_t>::min(),
     std::numeric_limits<std::int16_t>::max()},
    {"Drinks", "Ingredients", Kind::Text, false},
    {"Drinks", "Notes", Kind::Text, false},
    {"DrinkLookup", "DrinkID", Kind::WholeNumber, true},
    {"DrinkLookup", "CatID", Kind::WholeNumber, true},
    {"ToastCategories", "ID", Kind::WholeNumber, true, true, db::keys::kFirstToastCategory,
     db::keys::kLastToastCategory},
    {"ToastCategories", "Category", Kind::Text, true},
    {"Toasts", "ID", Kind::WholeNumber, true, true},
    {"Toasts", "CatID", Kind::WholeNumber, true},
    {"Toasts", "Toast", Kind::Text, false},
    {"OtherNames", "DrinkID", Kind::WholeNumber, true},
    {"OtherNames", "Name", Kind::Text, true},
    {"DataInfo", "DataDate", Kind::Date, false},
};

enum class Presence {
    Required,
    // The toasts and their categories: an update file has both or neither (the current toasts
    // are then kept); a drink database in use has both.
    ToastPair,
    Optional, // a file without OtherNames or DataInfo has no other names or no date
};

struct TableRule
{
    const char* name;
    Presence presence;
};

// The tables in the order an update reads them: each link leads to a table read before.
inline constexpr TableRule kTables[] = {
    {"Glasses", Presence::Required},          {"DrinkCategories", Presence::Required},
    {"Drinks", Presence::Required},           {"DrinkLookup", Presence::Required},
    {"ToastCategories", Presence::ToastPair}, {"Toasts", Presence::ToastPair},
    {"OtherNames", Presence::Optional},       {"DataInfo", Presence::Optional},
};

} // namespace update::rules
