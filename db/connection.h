#pragma once

#include "core/runtime_error.h"
#include "db/statement.h"

#include <QString>

struct sqlite3;

namespace db {

// One SQLite database connection with the program's text rules (Unicode case-insensitive
// LIKE with Access wildcards, Unicode name order) registered on it.
class Connection
{
public:
    // Snapshot reads the file as it stands, taking no lock and writing nothing beside it (not
    // even a write-ahead log's index): for a file whose folder cannot be written.
    enum class Mode { ReadOnly, Create, Snapshot };

    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens the database file and checks that it is one; throws core::RuntimeError.
    void open(const QString& path, Mode mode = Mode::ReadOnly);
    // Harmless when the connection never opened. Results still being read stay readable.
    void close();
    bool isOpen() const { return connection_ != nullptr; }

    // Throws the "connection closed" failure when the connection is not open.
    Statement prepare(const QString& sql) const;
    // Runs one or more statements that return no rows.
    void execute(const QString& sql);

private:
    sqlite3* connection_ = nullptr;
};

} // namespace db
