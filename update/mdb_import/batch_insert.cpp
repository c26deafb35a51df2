#include "update/mdb_import/batch_insert.h"

#include <algorithm>
#include <sqlite3.h>
#include <stdexcept>

namespace mdbimport {

namespace {

// Enough rows to spread the cost of a statement thin, few enough parameters for any table.
constexpr std::size_t kBatchParameters = 512;

void bind(sqlite3_stmt* statement, int index, const JetValue& value)
{
    switch (value.type) {
    case JetValue::Type::Null:
        sqlite3_bind_null(statement, index);
        return;
    case JetValue::Type::Integer:
        sqlite3_bind_int64(statement, index, value.integer);
        return;
    case JetValue::Type::Real:
        sqlite3_bind_double(statement, index, value.real);
        return;
    case JetValue::Type::Text:
        sqlite3_bind_text64(statement, index, value.bytes.data(), value.bytes.size(), SQLITE_STATIC,
                            SQLITE_UTF8);
        return;
    case JetValue::Type::Blob:
        sqlite3_bind_blob64(statement, index, value.bytes.data(), value.bytes.size(),
                            SQLITE_STATIC);
        return;
    }
}

} // namespace

BatchInsert::BatchInsert(sqlite3* database, const std::string& table,
                         const std::vector<std::string>& columns)
    : database_(database), columns_(columns.size()),
      rowsPerBatch_(
          std::max<std::size_t>(1, kBatchParameters / std::max<std::size_t>(1, columns.size()))),
      values_(rowsPerBatch_ * columns.size())
{
    insert_ = "INSERT INTO " + table + " (";
    for (std::size_t c = 0; c < columns.size(); ++c)
        insert_ += (c ? ", " : "") + columns[c];
    insert_ += ") VALUES ";
    batch_ = prepare(rowsPerBatch_);
    single_ = prepare(1);
    if (batch_ == nullptr || single_ == nullptr) {
        sqlite3_finalize(batch_);
        sqlite3_finalize(single_);
        throw std::runtime_error("the new drink database cannot be written");
    }
}

BatchInsert::~BatchInsert()
{
    sqlite3_finalize(batch_);
    sqlite3_finalize(single_);
}

sqlite3_stmt* BatchInsert::prepare(std::size_t rows) const
{
    std::string row = "(";
    for (std::size_t c = 0; c < columns_; ++c)
        row += c ? ", ?" : "?";
    row += ")";
    std::string sql = insert_;
    for (std::size_t r = 0; r < rows; ++r)
        sql += (r ? ", " : "") + row;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v3(database_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return statement;
}

int BatchInsert::write(sqlite3_stmt* statement, std::size_t firstRow, std::size_t rows)
{
    int index = 1;
    for (std::size_t value = firstRow * columns_; value < (firstRow + rows) * columns_; ++value)
        bind(statement, index++, values_[value]);
    const int result = sqlite3_step(statement);
    sqlite3_reset(statement);
    return result;
}

int BatchInsert::add()
{
    if (++pending_ < rowsPerBatch_)
        return SQLITE_DONE;
    pending_ = 0;
    return write(batch_, 0, rowsPerBatch_);
}

int BatchInsert::finish()
{
    for (std::size_t row = 0; row < pending_; ++row) {
        const int result = write(single_, row, 1);
        if (result != SQLITE_DONE)
            return result;
    }
    pending_ = 0;
    return SQLITE_DONE;
}

} // namespace mdbimport
