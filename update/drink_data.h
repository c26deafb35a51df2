#pragma once

#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

// The checks that a drink database must pass before the program uses it, and what the
// update adds to the tables its reader wrote. Every failure throws ImportFailure with a
// reason in plain words.
namespace update {

// A drink database holds data only: fails on a view, trigger or virtual table, which would
// run as the program reads it. Checked before anything else reads the database.
void checkHoldsOnlyData(db::Connection& database);

// Checks a drink database before the program uses it: data only, the six tables with the
// columns the program reads, nothing beyond the limits of drink_limits.h.
void checkStoredDrinkDatabase(db::Connection& database);

// Whether the database has the toast tables. Fails when it has one without the other.
bool hasToasts(db::Connection& database);

// The date recorded in a DataInfo table, or an empty text when there is none. A DataInfo
// table whose date is not an ISO 8601 date fails.
QString recordedDataDate(db::Connection& database);

// An ISO 8601 date ("2025-12-31") or date and time; a time without a zone counts as UTC.
// Invalid when the text is neither.
QDateTime parseDataDate(const QString& text);

// Completes the tables the reader wrote from a Jet file, in one transaction: without toasts
// of its own, the database gets those of the drink database toastsPath (none when it is
// empty); without a date of its own, dataDate (none when it is empty).
void completeDrinkDatabase(db::Connection& target, const QString& toastsPath,
                           const QString& dataDate);

// The final check of a new drink database before it takes the place of the current one:
// the checks of checkStoredDrinkDatabase, keys in the ranges the option list and the
// picture lookup rely on, and a date.
void checkDrinkDatabase(db::Connection& database);

} // namespace update
