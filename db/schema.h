#pragma once

#include <QString>

namespace db {

// The tables of a drink database, with the keys and ranges that the main window's option
// list relies on and the indexes that the statements look up by; and DataInfo, the date of
// the data.
QString drinkDatabaseSchema();

} // namespace db
