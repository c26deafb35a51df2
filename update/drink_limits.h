#pragma once

#include <string_view>

// What a drink database may hold: enforced where data enters the program (the reader
// process, the checks of an update and the open at start-up), so that no value reaches a
// window that it cannot show at once. Plain C++, shared with the reader program.
//
// The figures: a name is a Jet Text field, which holds at most 255 characters; a recipe's
// ingredients or method, or a toast, are Memo fields that in real drink lists run to a few
// hundred characters, so 64 KiB (ingredients, notes) and 16 KiB (one toast) leave ample room
// while keeping each window's text small enough to lay out at once; a million drinks is
// well beyond any drink list and fits the 512 MiB file limit.
namespace update::limits {

inline constexpr long long kNameCharacters = 255;
inline constexpr long long kRecipeCharacters = 64LL * 1024;
inline constexpr long long kToastCharacters = 16LL * 1024;

// What a file may expand to and what one window builds at once: the toasts window lays out
// every toast of a category as one text, and the whole of a drink database's text stays well
// inside what the program may hold in memory (a hundred thousand full recipes fit).
inline constexpr long long kToastCategoryCharacters = 1024LL * 1024;
inline constexpr long long kDatabaseCharacters = 64LL * 1024 * 1024;

struct TextLimit
{
    const char* table;
    const char* column;
    long long maxCharacters;
};

inline constexpr TextLimit kTextLimits[] = {
    {"Glasses", "Name", kNameCharacters},
    {"Glasses", "ImgLoc", kNameCharacters},
    {"DrinkCategories", "Category", kNameCharacters},
    {"Drinks", "Name", kNameCharacters},
    {"Drinks", "Ingredients", kRecipeCharacters},
    {"Drinks", "Notes", kRecipeCharacters},
    {"ToastCategories", "Category", kNameCharacters},
    {"Toasts", "Toast", kToastCharacters},
    {"OtherNames", "Name", kNameCharacters},
};

struct RowLimit
{
    const char* table;
    long long maxRows;
};

// Category and glass counts are bounded by their key ranges as well; the option list shows
// every category, so thousands are already more than anyone could use. Four category links
// a drink, on average, at a million drinks.
inline constexpr RowLimit kRowLimits[] = {
    {"Glasses", 32'767},        {"DrinkCategories", 9'999}, {"Drinks", 1'000'000},
    {"DrinkLookup", 4'000'000}, {"ToastCategories", 9'999}, {"Toasts", 1'000'000},
    {"DataInfo", 1'000},        {"OtherNames", 4'000'000},
};

// The most characters a column may hold; 0 for any.
constexpr long long maxCharacters(std::string_view table, std::string_view column)
{
    for (const TextLimit& limit : kTextLimits)
        if (limit.table == table && limit.column == column)
            return limit.maxCharacters;
    return 0;
}

// The most rows a table may hold; 0 for a table the program does not read.
constexpr long long maxRows(std::string_view table)
{
    for (const RowLimit& limit : kRowLimits)
        if (limit.table == table)
            return limit.maxRows;
    return 0;
}

} // namespace update::limits
