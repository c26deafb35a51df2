#pragma once

#include <glib.h> // before mdbtools.h, which includes it inside extern "C"

#include <mdbtools.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct sqlite3;

namespace mdbimport {

class LibraryWarnings;

// Writes the drink tables of a Jet file into an empty SQLite database, in the program's own
// tables, checking every value as it goes: the columns the program reads with what each
// must hold (update/drink_rules.h) and no more than a drink database may hold
// (update/drink_limits.h), unique keys, every link leading to a row that exists and every
// drink in a category. Each row is read, checked and written once. A file without toasts
// gets no toast tables: the program keeps its current ones.
//
// Every failure throws std::runtime_error with a reason about the file, naming the table,
// column and row.
class DrinkDatabaseWriter
{
public:
    DrinkDatabaseWriter(MdbHandle* mdb, sqlite3* output, LibraryWarnings& warnings);

    void write();

private:
    void copyTable(MdbCatalogEntry* entry, const char* name);
    void checkEveryDrinkHasACategory();
    void execute(const std::string& sql);

    MdbHandle* mdb_;
    sqlite3* output_;
    LibraryWarnings& warnings_;
    // The keys of each table read so far, sorted, for the links of the tables after it.
    std::map<std::string, std::vector<std::int64_t>> keys_;
    // Drink keys in the file's order, and which of the sorted keys have a category.
    std::vector<std::int64_t> drinksInOrder_;
    std::vector<bool> drinkHasCategory_;
};

} // namespace mdbimport
