#pragma once

#include "db/connection.h"
#include "db/recordset.h"

#include <QStringList>
#include <memory>

// The program's one shared database connection and the runner that every read goes through.
namespace modADODB {

// Empty until start-up opens the drink database; kept, open or not, until the program ends.
extern std::unique_ptr<db::Connection> cnDrinks;

// Runs one statement on cnDrinks. A failure is shown to the user in the runner's own box
// and gives back a recordset that is nothing.
db::Recordset RunQuery(const QString& statement, const QStringList& parameters = {});

// Closes cnDrinks; harmless when it was never created or never opened.
void CloseDatabase();

} // namespace modADODB
