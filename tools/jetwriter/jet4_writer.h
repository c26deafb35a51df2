#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

// A minimal Jet 4 (.mdb) writer: user tables without indexes, and the MSysObjects catalog
// that readers need to find them. Enough for libmdb and the mdb-reader npm package; not a
// file that Access itself would accept for editing.
namespace jet {

// Null, a whole number, a floating-point number, a text (UTF-16) or bytes (an OLE value).
using Value =
    std::variant<std::monostate, std::int64_t, double, std::u16string, std::vector<std::uint8_t>>;

struct Table
{
    std::string name;
    std::vector<std::string> columns;
    // Hints from the source ("INTEGER", "TEXT", ...) for columns that hold only Nulls.
    std::vector<std::string> declaredTypes;
    std::vector<std::vector<Value>> rows;
    // Access's "Description" of the table and of its columns (by name), kept in the catalog's
    // property data (LvProp) when any is given.
    std::u16string description;
    std::map<std::string, std::u16string> columnDescriptions;
};

// Writes the tables to path in Jet 4 format. Each column gets the narrowest Jet type that
// holds all its values: Long, Double, Text (up to 255 characters) or Memo; OLE for bytes.
// Throws std::runtime_error.
void writeJet4(const std::string& path, const std::vector<Table>& tables);

} // namespace jet
