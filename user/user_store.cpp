#include "user/user_store.h"

#include "core/runtime_error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <sys/stat.h>
#include <unistd.h>

namespace user {

namespace {

constexpr int kSchemaVersion = 1;

const QString kSchema =
    QStringLiteral("CREATE TABLE IF NOT EXISTS bar (ingredient TEXT NOT NULL PRIMARY KEY);"
                   "CREATE TABLE IF NOT EXISTS settings (name TEXT NOT NULL PRIMARY KEY, "
                   "value TEXT NOT NULL);"
                   "PRAGMA user_version = 1;");
const QString kNewer = QStringLiteral("it was written by a newer version of the program");

bool isWritable(const QString& path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

// A file the program may open: a plain file, not a link, a pipe or a device.
bool isPlainFile(const QString& path)
{
    struct stat status = {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

// Why the file cannot be used as it is; empty when it can.
QString checkStore(db::Connection& connection)
{
    db::Statement check = connection.prepare(QStringLiteral("PRAGMA quick_check"));
    if (!check.step() || check.value(0).asText() != QLatin1String("ok"))
        return QStringLiteral("it is damaged");
    db::Statement version = connection.prepare(QStringLiteral("PRAGMA user_version"));
    version.step();
    const int stored = version.value(0).asInt32();
    if (stored > kSchemaVersion)
        return kNewer;
    if (stored == kSchemaVersion) {
        connection.prepare(QStringLiteral("SELECT ingredient FROM bar LIMIT 1")).step();
    } else if (connection.prepare(QStringLiteral("SELECT 1 FROM sqlite_schema")).step()) {
        return QStringLiteral("it is not a file of the program's own data");
    }
    return {}; // a new, empty file
}

// SQLite's "busy" and "locked" and their extended codes, which the program's failures
// carry negated.
bool isBusy(const core::RuntimeError& failure)
{
    const int code = -failure.number() & 0xff;
    return code == 5 || code == 6;
}

QString asideName(const QString& path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = path + QStringLiteral(".damaged-") + stamp;
    for (int more = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++more)
        aside = path + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(more);
    return aside;
}

} // namespace

QString UserStore::defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("user-data.sqlite"));
}

UserStore::UserStore(const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QString folder = QFileInfo(path).absolutePath();
    const bool exists = QFileInfo::exists(path) || QFileInfo(path).isSymLink();
    if (!QDir().mkpath(folder) || !isWritable(exists ? path : folder)) {
        problem_ = QStringLiteral("Your own data in \"%1\" cannot be written; changes last "
                                  "until the program closes.")
                       .arg(shown);
        openInMemory(exists ? path : QString());
        return;
    }
    QString fault =
        exists && !isPlainFile(path) ? QStringLiteral("it is not a plain file") : QString();
    if (fault.isEmpty()) {
        try {
            connection_.open(path, db::Connection::Mode::Create);
            // Another copy of the program may be writing for a moment.
            connection_.execute(QStringLiteral("PRAGMA busy_timeout = 3000"));
            fault = checkStore(connection_);
            if (fault.isEmpty()) {
                // A write-ahead log keeps every change atomic without waiting for the disk on
                // each one; a crash can lose the last change, never the file.
                connection_.execute(
                    QStringLiteral("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL"));
                connection_.execute(kSchema);
                return;
            }
        } catch (const core::RuntimeError& failure) {
            if (isBusy(failure)) {
                // In use is not damaged: left as it is.
                problem_ = QStringLiteral("Your own data in \"%1\" is in use by another copy "
                                          "of the program; changes last until this one closes.")
                               .arg(shown);
                openInMemory(QString());
                return;
            }
            fault = QStringLiteral("it cannot be read (%1)").arg(failure.description());
        }
        connection_.close();
    }
    if (fault == kNewer) {
        // Left for the program that wrote it.
        problem_ = QStringLiteral("Your own data in \"%1\" was left as it is: %2. Changes last "
                                  "until the program closes.")
                       .arg(shown, fault);
        openInMemory(QString());
        return;
    }
    const QString aside = asideName(path);
    if (!QFile::rename(path, aside)) {
        problem_ = QStringLiteral("Your own data in \"%1\" cannot be used: %2, and it cannot be "
                                  "moved aside. It was left as it is; changes last until the "
                                  "program closes.")
                       .arg(shown, fault);
        openInMemory(QString());
        return;
    }
    // Its log goes with it, so that the new file never meets it.
    for (const char* suffix : {"-wal", "-shm"})
        QFile::rename(path + QLatin1String(suffix), aside + QLatin1String(suffix));
    problem_ = QStringLiteral("Your own data in \"%1\" cannot be used: %2. It was kept as "
                              "\"%3\", and your bar starts empty.")
                   .arg(shown, fault, QDir::toNativeSeparators(aside));
    try {
        connection_.open(path, db::Connection::Mode::Create);
        connection_.execute(kSchema);
    } catch (const core::RuntimeError&) {
        openInMemory(QString());
    }
}

void UserStore::openInMemory(const QString& seed)
{
    connection_.close();
    connection_.open(QStringLiteral(":memory:"), db::Connection::Mode::Create);
    connection_.execute(kSchema);
    // What a file that can only be read holds is still shown.
    try {
        if (!seed.isEmpty() && isPlainFile(seed)) {
            db::Connection stored;
            stored.open(seed);
            if (checkStore(stored).isEmpty()) {
                db::Statement rows = stored.prepare(QStringLiteral("SELECT ingredient FROM bar"));
                while (rows.step())
                    setOnBar(rows.value(0).asText(), true);
            }
        }
    } catch (const core::RuntimeError&) {
        // An unreadable file adds nothing.
    }
}

QStringList UserStore::bar() const
{
    QStringList names;
    db::Statement rows = connection_.prepare(QStringLiteral("SELECT ingredient FROM bar"));
    while (rows.step())
        names << rows.value(0).asText();
    return names;
}

void UserStore::setOnBar(const QString& ingredient, bool owned)
{
    db::Statement change = connection_.prepare(
        owned ? QStringLiteral("INSERT OR IGNORE INTO bar (ingredient) VALUES (?1)")
              : QStringLiteral("DELETE FROM bar WHERE ingredient = ?1"));
    change.bind(1, ingredient);
    change.step();
}

QString UserStore::setting(const QString& name, const QString& fallback) const
{
    db::Statement row =
        connection_.prepare(QStringLiteral("SELECT value FROM settings WHERE name = ?1"));
    row.bind(1, name);
    return row.step() ? row.value(0).asText() : fallback;
}

void UserStore::setSetting(const QString& name, const QString& value)
{
    db::Statement change = connection_.prepare(
        QStringLiteral("INSERT OR REPLACE INTO settings (name, value) VALUES (?1, ?2)"));
    change.bind(1, name);
    change.bind(2, value);
    change.step();
}

} // namespace user
