#include "db/schema.h"

#include "db/connection.h"
#include "db/drink_schema.h"
#include "db/recordset.h"

namespace db {

QString drinkDatabaseSchema()
{
    return QString::fromStdString(schema::drinkDatabase());
}

void provideOtherNames(Connection& connection)
{
    // SQLite finds temporary tables before those of the file, so only a file without the
    // table gets the stand-in.
    Recordset found = Recordset::execute(
        connection, QStringLiteral("SELECT count(*) AS Found FROM main.sqlite_schema "
                                   "WHERE type = 'table' AND name = 'OtherNames'"));
    if (found.field(QStringLiteral("Found")).asInt32() == 0)
        connection.execute(QStringLiteral(
            "CREATE TEMP TABLE OtherNames (DrinkID INTEGER NOT NULL, Name TEXT NOT NULL)"));
}

} // namespace db
