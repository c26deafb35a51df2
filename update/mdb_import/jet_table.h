#pragma once

#include <glib.h> // before mdbtools.h, which includes it inside extern "C"

#include <mdbtools.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mdbimport {

class LibraryWarnings;

// One value of a Jet row, as SQLite would keep it.
struct JetValue
{
    enum class Type { Null, Integer, Real, Text, Blob };
    Type type = Type::Null;
    std::int64_t integer = 0;
    double real = 0;
    std::string bytes; // UTF-8 for Text, raw for Blob
};

// The live rows of one table of a Jet file, read through libmdb with every bound checked:
// libmdb trusts the file, this does not. Every failure throws std::runtime_error with a
// reason about the file.
class JetTable
{
public:
    JetTable(MdbHandle* mdb, MdbCatalogEntry* entry, const char* name, LibraryWarnings& warnings);

    // The rows the table says it holds.
    long long expectedRows() const { return expectedRows_; }

    // The position of the column of that name (in any case), or -1.
    int column(const char* name) const;

    // Moves to the next row; false after the last. Fails when the rows found disagree with
    // the table's own count or libmdb stepped over damage: Jet keeps no checksums, and these
    // are all that show damage in the data pages.
    bool next();

    // The row next() moved to, from 1.
    long long row() const { return row_; }

    // The value of a column in the current row. A text longer than longestText characters
    // (0: any length) may fail here already, before all of it is read.
    void read(int column, long long longestText, JetValue& value);

    // The whole of a long value (Memo or OLE) in the current row, empty for Null, its pieces
    // checked as they are followed; what names it in the reasons.
    void readLongValue(int column, const std::string& what, std::vector<unsigned char>& to);

private:
    void readText(const unsigned char* bytes, std::size_t length, JetValue& value);
    void readMemo(const unsigned char* field, std::size_t size, int column, long long longestText,
                  JetValue& value);
    void readLongValue(const unsigned char* field, std::size_t size, const std::string& what,
                       std::vector<unsigned char>& to);
    void appendLongValueRow(std::uint32_t pageRow, const std::string& what,
                            std::vector<unsigned char>& to);

    MdbHandle* mdb_;
    std::unique_ptr<MdbTableDef, decltype(&mdb_free_tabledef)> table_;
    const char* name_;
    LibraryWarnings& warnings_;
    std::size_t pageSize_;
    bool jet3_;
    long long expectedRows_ = 0;
    long long row_ = 0;
    std::vector<MdbField> fields_;
    std::vector<unsigned char> memo_;
};

// The reason for a text longer than a drink database may hold there.
std::string tooLongReason(const std::string& table, const std::string& column, long long row,
                          long long most);

} // namespace mdbimport
