#include "db/untrusted_file.h"

#include <initializer_list>
#include <sqlite3.h>

namespace db {

void treatAsUntrusted(sqlite3* connection)
{
    for (const int setting :
         {SQLITE_DBCONFIG_ENABLE_VIEW, SQLITE_DBCONFIG_ENABLE_TRIGGER,
          SQLITE_DBCONFIG_TRUSTED_SCHEMA, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION})
        sqlite3_db_config(connection, setting, 0, nullptr);
    sqlite3_db_config(connection, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);

    // Far above anything the drink tables need (their longest value is 64 Ki characters,
    // the read tables of an import have at most 255 columns; an import attaches two files).
    struct Limit
    {
        int id;
        int value;
    };
    for (const Limit limit :
         {Limit{SQLITE_LIMIT_LENGTH, 16 << 20}, Limit{SQLITE_LIMIT_SQL_LENGTH, 1 << 20},
          Limit{SQLITE_LIMIT_COLUMN, 256}, Limit{SQLITE_LIMIT_EXPR_DEPTH, 200},
          Limit{SQLITE_LIMIT_COMPOUND_SELECT, 64}, Limit{SQLITE_LIMIT_VDBE_OP, 100'000},
          Limit{SQLITE_LIMIT_FUNCTION_ARG, 16}, Limit{SQLITE_LIMIT_ATTACHED, 2},
          Limit{SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 10'000}, Limit{SQLITE_LIMIT_VARIABLE_NUMBER, 64},
          Limit{SQLITE_LIMIT_TRIGGER_DEPTH, 1}})
        sqlite3_limit(connection, limit.id, limit.value);
}

} // namespace db
