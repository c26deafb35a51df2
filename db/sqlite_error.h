#pragma once

#include "core/runtime_error.h"

struct sqlite3;

namespace db {

// The failure for an SQLite result code, described by the connection's last message.
core::RuntimeError sqliteError(sqlite3* connection, int resultCode);

} // namespace db
