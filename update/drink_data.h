#pragma once

#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

// The checks and the copy that turn tables read from a Jet file into the program's drink
// database. Every failure throws ImportFailure with a reason in plain words.
namespace update {

// Checks the tables the reader copied out of a Jet file: the drink tables with the columns
// the program reads, whole-number keys without Nulls, in range and unique, texts where the
// program reads text, and every positive Drinks.GlassID naming a glass. Toasts and
// ToastCategories are checked when present; one without the other fails.
void checkReadTables(db::Connection& read);

// Checks a drink database opened at start-up: tables only (no views, no triggers), the six
// tables with the columns the program reads, nothing beyond the limits of drink_limits.h.
void checkStoredDrinkDatabase(db::Connection& database);

// Whether the read tables include the toasts.
bool hasToasts(db::Connection& read);

// The date recorded in a DataInfo table, or an empty text when there is none. A DataInfo
// table whose date is not an ISO 8601 date fails.
QString recordedDataDate(db::Connection& database);

// An ISO 8601 date ("2025-12-31") or date and time; a time without a zone counts as UTC.
// Invalid when the text is neither.
QDateTime parseDataDate(const QString& text);

// Fills target, an open and empty database, with the program's tables: the drink tables
// from the SQLite file readPath (as the reader wrote it), the toasts from readPath when it
// has them, else from the drink database toastsPath (none when it is empty), and dataDate
// when it is not empty. One transaction.
void writeDrinkDatabase(db::Connection& target, const QString& readPath, const QString& toastsPath,
                        const QString& dataDate);

// The final check of a drink database before it takes the place of the current one:
// SQLite's integrity check, then the same checks as for read tables, toasts included.
void checkDrinkDatabase(db::Connection& database);

} // namespace update
