#pragma once

struct sqlite3;

namespace db {

// A drink database may come from anywhere (an update, a file someone put beside the
// program): it is data, never code. Switches off what a file could run or corrupt (views,
// triggers, functions in its schema, schema writes) and bounds what one statement may
// cost. Called on every connection as it opens.
void treatAsUntrusted(sqlite3* connection);

} // namespace db
