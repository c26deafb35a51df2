#include "db/sqlite_error.h"

#include <sqlite3.h>

namespace db {

core::RuntimeError sqliteError(sqlite3* connection, int resultCode)
{
    const char* message =
        connection != nullptr ? sqlite3_errmsg(connection) : sqlite3_errstr(resultCode);
    // Negative, like the failure codes of database drivers, so they never meet the
    // program's own small numbers.
    const int extendedCode =
        connection != nullptr ? sqlite3_extended_errcode(connection) : resultCode;
    return {-extendedCode, QString::fromUtf8(message)};
}

} // namespace db
