#pragma once

#include <string>
#include <string_view>

namespace db {

// A table or column name as an SQL identifier: in double quotes, with any double quote in
// it doubled. Plain C++ so that the helper programs without Qt use it too.
inline std::string quotedIdentifier(std::string_view name)
{
    std::string quoted = "\"";
    for (const char character : name)
        quoted += character == '"' ? std::string_view("\"\"") : std::string_view(&character, 1);
    return quoted + '"';
}

} // namespace db
