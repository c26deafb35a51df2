#pragma once

#include <QLatin1String>

namespace core {

// The line break of every text the program builds: carriage return, line feed.
inline constexpr QLatin1String kLineBreak("\r\n");

} // namespace core
