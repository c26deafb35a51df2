#pragma once

#include <QString>

namespace db {

class Connection;

// Every table of a drink database (db/drink_schema.h), as one script. OtherNames, the other
// names of drinks, is the one table a drink database may lack.
QString drinkDatabaseSchema();

// Gives a connection whose database has no OtherNames table an empty one of its own, so that
// the statements that read other names run on every drink database. Throws core::RuntimeError.
void provideOtherNames(Connection& connection);

} // namespace db
