#pragma once

struct sqlite3;

namespace db {

// The collation that orders drink names: case-insensitive, accent-aware, for every script.
inline constexpr const char* kNameCollation = "UNICODE_NOCASE";

// Registers the program's text rules on a connection: kNameCollation, and a LIKE that
// follows LikePattern. Throws core::RuntimeError.
void registerTextRules(sqlite3* connection);

} // namespace db
