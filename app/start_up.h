#pragma once

#include <QString>

// Start-up: find the drink database beside the program, open it, show the main window.
namespace modMain {

inline constexpr const char* kDatabaseFileName = "DavirodazUravi.zuv";

// Opens a new shared connection with the given connection string; throws
// core::RuntimeError, leaving the new, unopened connection in place.
void OpenDatabase(const QString& connectionString);

// Start-up for a program living in programDirectory.
void startUp(const QString& programDirectory);

// The program's entry: start-up for the directory of the executable.
void Main();

} // namespace modMain
