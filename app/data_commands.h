#pragma once

#include <QString>

// The user's own data to and from a file from the command line, without a window.
namespace app {

// --export FILE and --import FILE, as My Drinks exports and imports. Return the exit status after
// one line on standard error when something failed; a clash of names keeps the user's own.
int exportFromCommandLine(const QString& path);
int importFromCommandLine(const QString& path);

} // namespace app
