#pragma once

#include <optional>

// The command line: --help and --version answer on standard output, --export and --import
// copy the user's own data, and each ends the program before any window or display is
// needed. Options meant for Qt itself (-platform, -style...)
// are Qt's; any other option ends the program with the error and the usage text.
namespace app {

// The exit code when the arguments asked for something done without windows, which is now
// done, and the program should end.
std::optional<int> runWithoutWindows(int argc, char* argv[]);

// Before the application is made: the exit code when the windows have no display to go to,
// after one line that says so, instead of Qt's abort when it finds none.
std::optional<int> refuseWithoutDisplay(int argc, char* argv[]);

// Around the making of the application: while watched, a display that cannot be opened ends
// the program with one line and exit status 1, not with Qt's abort and its advice to
// reinstall.
void watchDisplayOpening(bool watching);

// After the application is made, which takes Qt's own options away: the exit code when an
// option is left that the program does not know. A plain argument is ignored with a line on
// standard error: the program opens no file given to it.
std::optional<int> refuseUnknownArguments();

} // namespace app
