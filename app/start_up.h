#pragma once

#include <QString>

namespace db {
class Connection;
}

// Start-up: find the drink database beside the program, open it, show the main window.
namespace app {

class UserData;

// Opens the drink database at path on connection: an SQLite file, or a Jet file from an
// earlier version. Throws core::RuntimeError, leaving the connection closed.
void openDrinkDatabase(db::Connection& connection, const QString& path);

// Start-up for a program living in programDirectory. The connection, which outlives every
// window, is opened when the database file is there and handed to the main window with the
// user's data, which outlives every window too.
void startUp(const QString& programDirectory, db::Connection& drinks, UserData& user);

} // namespace app
