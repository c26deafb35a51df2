#pragma once

#include "db/field_value.h"

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// Short-lived RAII wrapper around one prepared sqlite3_stmt, owned by the caller. Failures
// throw core::RuntimeError with SQLite's message.
class Statement
{
public:
    Statement(sqlite3* connection, const QString& sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1.
    void bind(int index, const QString& text);
    void bind(int index, qint64 number);
    void bindNull(int index);

    // Runs to the next row; false once there are no more.
    bool step();
    // Rewinds, keeping the bound parameters.
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    FieldValue value(int column) const;

private:
    [[noreturn]] void fail(int resultCode) const;

    sqlite3* connection_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
};

} // namespace db
