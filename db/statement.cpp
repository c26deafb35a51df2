#include "db/statement.h"

#include "db/sqlite_error.h"

#include <sqlite3.h>
#include <utility>

namespace db {

Statement::Statement(sqlite3* connection, const QString& sql) : connection_(connection)
{
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(connection_, utf8.constData(), static_cast<int>(utf8.size()),
                                      &statement_, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
}

Statement::~Statement()
{
    sqlite3_finalize(statement_);
}

Statement::Statement(Statement&& other) noexcept
    : connection_(std::exchange(other.connection_, nullptr)),
      statement_(std::exchange(other.statement_, nullptr))
{}

Statement& Statement::operator=(Statement&& other) noexcept
{
    std::swap(connection_, other.connection_);
    std::swap(statement_, other.statement_);
    return *this;
}

void Statement::bind(int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    const int rc = sqlite3_bind_text64(statement_, index, utf8.constData(),
                                       static_cast<sqlite3_uint64>(utf8.size()), SQLITE_TRANSIENT,
                                       SQLITE_UTF8);
    if (rc != SQLITE_OK)
        fail(rc);
}

void Statement::bind(int index, qint64 number)
{
    const int rc = sqlite3_bind_int64(statement_, index, number);
    if (rc != SQLITE_OK)
        fail(rc);
}

void Statement::bindNull(int index)
{
    const int rc = sqlite3_bind_null(statement_, index);
    if (rc != SQLITE_OK)
        fail(rc);
}

bool Statement::step()
{
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail(rc);
}

void Statement::reset()
{
    sqlite3_reset(statement_);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(statement_);
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(statement_, column));
}

FieldValue Statement::value(int column) const
{
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return FieldValue(static_cast<qint64>(sqlite3_column_int64(statement_, column)));
    case SQLITE_FLOAT:
        return FieldValue(sqlite3_column_double(statement_, column));
    default: {
        // Text, and blobs read as the text they hold.
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
        return FieldValue(QString::fromUtf8(bytes, sqlite3_column_bytes(statement_, column)));
    }
    }
}

void Statement::fail(int resultCode) const
{
    throw sqliteError(connection_, resultCode);
}

} // namespace db
