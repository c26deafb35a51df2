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

// The statement as it runs, each parameter written in its place as a literal of the
// statement's language (7, 'it''s', NULL); a "?1" inside quotes is left as it stands.
QString expandedStatement(const Query& query);

// Runs one statement on the drink database connection. A failure is shown to the user in
// the runner's own box, once, with the statement as it ran, and gives back a recordset that
// is nothing.
Recordset runQuery(const Connection& connection, const Query& query);

} // namespace db
