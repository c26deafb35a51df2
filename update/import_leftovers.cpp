#include "update/import_leftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace update {

namespace {

// The name start-up opens; the update does not depend on app/.
const QString kDatabaseName = QStringLiteral("DavirodazUravi.zuv");
const QString kWorkPrefix = QStringLiteral("tappolin-import-");

bool processRuns(qint64 id)
{
    return id > 0 && (::kill(static_cast<pid_t>(id), 0) == 0 || errno != ESRCH);
}

} // namespace

QString drinkDatabaseFile(const QString& programDirectory)
{
    const QString path = QDir(programDirectory).filePath(kDatabaseName);
    const QFileInfo info(path);
    return info.isSymLink() ? info.canonicalFilePath() : path;
}

QString workFolderTemplate()
{
    return QDir::temp().filePath(kWorkPrefix + QString::number(::getpid()) +
                                 QStringLiteral("-XXXXXX"));
}

FolderLock::FolderLock(const QString& folder)
{
    descriptor_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Only another holder keeps the folder: a file system without locks (or a folder that
    // cannot be opened, which the import then reports) does not.
    locked_ =
        descriptor_ < 0 || ::flock(descriptor_, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

FolderLock::~FolderLock()
{
    if (descriptor_ >= 0)
        ::close(descriptor_); // releases the lock
}

void removeImportLeftovers(const QString& programDirectory)
{
    const QString database = drinkDatabaseFile(programDirectory);
    if (!database.isEmpty()) {
        const FolderLock lock(QFileInfo(database).absolutePath());
        if (lock.isLocked()) {
            for (const char* suffix : {".new", ".new-journal", ".new-wal", ".new-shm", ".bak.new"})
                QFile::remove(database + QLatin1String(suffix));
        }
    }
    const QDir temporary = QDir::temp();
    const QStringList folders =
        temporary.entryList({kWorkPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : folders) {
        const qint64 owner =
            name.mid(kWorkPrefix.size()).section(QLatin1Char('-'), 0, 0).toLongLong();
        if (!processRuns(owner))
            QDir(temporary.filePath(name)).removeRecursively();
    }
}

} // namespace update
