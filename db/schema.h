#pragma once

#include <QString>

namespace db {

class Connection;

// The tables of a drink database, with the keys and ranges that the main window's option
// list relies on and the indexes that the statements look up by; and DataInfo, the date of
// the data. OtherNames, the other names of drinks, is the one table a drink database may lack.
QString drinkDatabaseSchema();

// Gives a connection whose database has no OtherNames table an empty one of its own, so that
// the statements that read other names run on every drink database. Throws core::RuntimeError.
void provideOtherNames(Connection& connection);

} // namespace db
