#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// A minimal Jet 4 (.mdb) writer: user tables without indexes, and the MSysObjects catalog
// that readers need to find them. Enough for libmdb and the mdb-reader npm package; not a
// file that Access itself would accept for editing.
namespace jet {

// Null, a whole number, a floating-point number or a text (UTF-16).
using Value = std::variant<std::monostate, std::int64_t, double, std::u16string>;

struct Table
{
    std::string name;
    std::vector<std::string> columns;
    // Hints from the source ("INTEGER", "TEXT", ...) for columns that hold only Nulls.
    std::vector<std::string> declaredTypes;
    std::vector<std::vector<Value>> rows;
};

// Writes the tables to path in Jet 4 format. Each column gets the narrowest Jet type that
// holds all its values: Long, Double, Text (up to 255 characters) or Memo.
// Throws std::runtime_error.
void writeJet4(const std::string& path, const std::vector<Table>& tables);

} // namespace jet
