#include "db/connection.h"

#include "core/runtime_error.h"
#include "db/sqlite_error.h"
#include "db/text_rules.h"
#include "db/untrusted_file.h"

#include <QFile>
#include <QUrl>
#include <sqlite3.h>

namespace db {

Connection::~Connection()
{
    close();
}

void Connection::open(const QString& path, Mode mode)
{
    close();
    const int flags = mode == Mode::Create     ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                      : mode == Mode::Snapshot ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI
                                               : SQLITE_OPEN_READONLY;
    const QByteArray name = mode == Mode::Snapshot ? QUrl::fromLocalFile(path).toEncoded() +
                                                         QByteArrayLiteral("?immutable=1")
                                                   : QFile::encodeName(path);
    sqlite3* opened = nullptr;
    const int rc = sqlite3_open_v2(name.constData(), &opened, flags, nullptr);
    if (rc != SQLITE_OK) {
        const core::RuntimeError failure = sqliteError(opened, rc);
        sqlite3_close_v2(opened);
        throw failure;
    }
    sqlite3_extended_result_codes(opened, 1);
    treatAsUntrusted(opened);
    connection_ = opened;
    try {
        registerTextRules(connection_);
        // SQLite reads a file only when asked; this tells a database from any other file.
        Statement(connection_, QStringLiteral("SELECT count(*) FROM sqlite_schema")).step();
    } catch (...) {
        close();
        throw;
    }
}

void Connection::close()
{
    // close_v2 keeps the connection alive until the last open result is finished.
    sqlite3_close_v2(connection_);
    connection_ = nullptr;
}

Statement Connection::prepare(const QString& sql) const
{
    if (!isOpen())
        throw core::RuntimeError::connectionClosed();
    return Statement(connection_, sql);
}

void Connection::execute(const QString& sql)
{
    if (!isOpen())
        throw core::RuntimeError::connectionClosed();
    char* message = nullptr;
    const int rc = sqlite3_exec(connection_, sql.toUtf8().constData(), nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK)
        throw sqliteError(connection_, rc);
}

} // namespace db
