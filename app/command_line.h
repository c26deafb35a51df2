#pragma once

#include <optional>

// The command line: --help and --version answer on standard output and end the program
// before any window or display is needed. Everything else is left to Qt (-platform, -style...).
namespace app {

// The exit code when the arguments asked for information and the program should end now.
std::optional<int> answerInformationRequest(int argc, char* argv[]);

} // namespace app
