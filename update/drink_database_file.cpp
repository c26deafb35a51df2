#include "update/drink_database_file.h"

#include "core/runtime_error.h"
#include "db/connection.h"
#include "update/drink_data.h"
#include "update/import_failure.h"
#include "update/jet_database.h"
#include "update/jet_reader.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <sys/stat.h>

namespace update {

void requireRegularFile(const QString& path)
{
    struct stat status
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        throw ImportFailure(QStringLiteral("The file does not exist."));
    if (S_ISDIR(status.st_mode))
        throw ImportFailure(QStringLiteral("The name is that of a folder, not of a file."));
    if (!S_ISREG(status.st_mode))
        throw ImportFailure(QStringLiteral("The name is not that of an ordinary file (it is a "
                                           "named pipe, a device or a socket)."));
}

namespace {

// A database read-only must be one SQLite can read without writing: not in write-ahead-log
// mode (its readers make files beside it and apply a log they find), and with no journal or
// log beside it (a hot journal is rolled back by the next writer, or fails a reader).
void requireNothingWrittenBeside(const QString& path)
{
    QFile file(path);
    const QByteArray header = file.open(QIODevice::ReadOnly) ? file.read(20) : QByteArray();
    if (header.startsWith(QByteArrayView("SQLite format 3\0", 16)) && header.size() == 20 &&
        (header.at(18) == 2 || header.at(19) == 2))
        throw ImportFailure(QStringLiteral(
            "The file is in write-ahead-log mode, which a drink database that is only read "
            "may not be: reading it would write files beside it."));
    for (const char* suffix : {"-journal", "-wal"}) {
        if (QFileInfo::exists(path + QLatin1String(suffix)))
            throw ImportFailure(
                QStringLiteral("\"%1\" stands beside it, left by a program that did not finish "
                               "writing the file; remove it to use the file as it is.")
                    .arg(QFileInfo(path + QLatin1String(suffix)).fileName()));
    }
}

} // namespace

void openDrinkDatabase(db::Connection& connection, const QString& path)
{
    try {
        requireRegularFile(path);
        // A drink database from an earlier version may be a Jet file: it is read, in a
        // process of its own, into memory, and used read-only.
        if (isJetFile(path)) {
            openJetDatabase(connection, path);
        } else {
            requireNothingWrittenBeside(path);
            connection.open(path);
            checkStoredDrinkDatabase(connection);
        }
    } catch (const ImportFailure& failure) {
        connection.close();
        throw core::RuntimeError::unreadableDatabase(failure.reason());
    } catch (const core::RuntimeError& failure) {
        connection.close();
        // SQLite will not even read a value beyond the connection's length limit.
        if (failure.number() == -SQLITE_TOOBIG)
            throw core::RuntimeError::unreadableDatabase(
                QStringLiteral("The file holds a value far longer than any a drink database may "
                               "hold."));
        throw;
    } catch (...) {
        connection.close();
        throw;
    }
}

} // namespace update
