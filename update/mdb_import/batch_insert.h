#pragma once

#include "update/mdb_import/jet_table.h"

#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace mdbimport {

// Inserts rows into one table a batch at a time: one statement for many rows spares SQLite
// most of its work per statement. The values are read straight into the batch.
class BatchInsert
{
public:
    BatchInsert(sqlite3* database, const std::string& table,
                const std::vector<std::string>& columns);
    ~BatchInsert();
    BatchInsert(const BatchInsert&) = delete;
    BatchInsert& operator=(const BatchInsert&) = delete;

    // The values of the next row, one for each column; kept until the batch is written.
    JetValue* nextRow() { return values_.data() + pending_ * columns_; }

    // Takes the next row into the batch, and writes the batch when it is full. An SQLite
    // result code: SQLITE_DONE, or why the batch could not be written.
    int add();

    // Writes the rows not yet written; an SQLite result code as for add().
    int finish();

private:
    sqlite3_stmt* prepare(std::size_t rows) const;
    int write(sqlite3_stmt* statement, std::size_t firstRow, std::size_t rows);

    sqlite3* database_;
    std::string insert_;
    std::size_t columns_;
    std::size_t rowsPerBatch_;
    std::size_t pending_ = 0;
    std::vector<JetValue> values_;
    sqlite3_stmt* batch_ = nullptr;
    sqlite3_stmt* single_ = nullptr;
};

} // namespace mdbimport
