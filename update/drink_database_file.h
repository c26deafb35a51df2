#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace update {

// Fails with ImportFailure unless path names a regular file (or a link to one): opening a
// named pipe or a device would wait for a writer, or read forever.
void requireRegularFile(const QString& path);

// Opens the drink database found at start-up on connection: a regular file, SQLite (checked:
// tables only, the program's tables and columns, within the limits) or a Jet file from an
// earlier version (read into memory). Throws core::RuntimeError with the reason, leaving the
// connection closed.
void openDrinkDatabase(db::Connection& connection, const QString& path);

} // namespace update
