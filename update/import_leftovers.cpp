#include "update/import_leftovers.h"

#include "core/app_identity.h"
#include "update/work_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace update {

namespace {

bool processRuns(qint64 id)
{
    return id > 0 && (::kill(static_cast<pid_t>(id), 0) == 0 || errno != ESRCH);
}

// A folder itself, not a link to one, and the user's: removeRecursively() follows a link at
// the top, so anything else is left alone.
bool isOwnRealFolder(const QString& path)
{
    struct stat status = {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid();
}

void removeDeadWorkFolders()
{
    const QString place = workFolderPlace();
    if (place.isEmpty())
        return;
    const QDir folder(place);
    const QStringList names =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QString path = folder.filePath(name);
        if (!processRuns(workFolderProcess(name)) && isOwnRealFolder(path))
            QDir(path).removeRecursively();
    }
}

} // namespace

QString drinkDatabaseFile(const QString& programDirectory)
{
    const QString path =
        QDir(programDirectory).filePath(QString::fromLatin1(core::kDatabaseFileName));
    const QFileInfo info(path);
    return info.isSymLink() ? info.canonicalFilePath() : path;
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
    removeDeadWorkFolders();
}

} // namespace update
