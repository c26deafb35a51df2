#pragma once

#include "update/jet_reader.h"

#include <QDateTime>
#include <QString>
#include <functional>

// The import behind the drink-list update, without its dialogs: a Jet file replaces the
// drink database in the program folder, whole or not at all.
namespace update {

inline constexpr qint64 kMaxImportBytes = 512LL * 1024 * 1024;

// The steps of an import, in order. Up to Replace nothing touches the current database;
// Replace is one atomic rename.
enum class ImportStep {
    CheckFile,        // the picked file: readable, not too large, a Jet file
    ReadFile,         // the reader process copies its tables out
    CompareDates,     // the picked file's date against the current database's
    WriteNewDatabase, // the new database, beside the current one, in one transaction
    CheckNewDatabase, // integrity, tables, keys
    KeepBackup,       // the current database, kept as "<name>.bak"
    Replace,          // the new database takes the current one's name
};

struct ImportOptions
{
    ReaderOptions reader;
    qint64 maxBytes = kMaxImportBytes;
    // Called before each step; a test throws from it to see that step fail.
    std::function<void(ImportStep)> beforeStep;
    // The drink database the program uses, when it is not the one being replaced (a first
    // import into the user's own folder): the file must be newer than it, and it lends its
    // toasts to a file that has none. By default the one being replaced.
    QString databaseInUse;
};

enum class ImportResult { Imported, Older };

// The date of the data in the drink database at path (SQLite or Jet); invalid when it has
// none, cannot be read, or lies in the future, since such a date would keep every genuine
// update out.
QDateTime drinkDatabaseDate(const QString& path, const ReaderOptions& reader = {});

// Imports the Jet file source into the drink database of programDirectory. Older when
// the file's date is before the current database's (then nothing changes). Throws
// ImportFailure with the reason; the current database is then exactly as it was.
ImportResult importDrinkList(const QString& programDirectory, const QString& source,
                             const ImportOptions& options = {});

} // namespace update
