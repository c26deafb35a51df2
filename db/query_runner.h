#pragma once

#include "db/recordset.h"

#include <QString>
#include <QVariantList>

namespace db {

class Connection;

// One statement and the values bound to its parameters ?1, ?2 ...: whole numbers as
// integers, an empty QVariant as Null, anything else as text.
struct Query
{
    QString statement;
    QVariantList parameters;
};

// Runs one statement on the drink database connection. A failure is shown to the user in
// the runner's own box, once, and gives back a recordset that is nothing: callers test
// isNothing() rather than wait for the follow-on failure.
Recordset runQuery(const Connection& connection, const Query& query);

} // namespace db
