#include "update/work_folder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <sys/stat.h>
#include <unistd.h>

namespace update {

QString workFolderPlace()
{
    QString place = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
                        .filePath(QStringLiteral("tappolin/import"));
    if (!QDir().mkpath(place))
        return {};
    const QByteArray encoded = QFile::encodeName(place);
    struct stat status = {};
    if (::lstat(encoded.constData(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != ::geteuid())
        return {};
    if ((status.st_mode & 07777) != S_IRWXU && ::chmod(encoded.constData(), S_IRWXU) != 0)
        return {};
    return place;
}

qint64 workFolderProcess(const QString& name)
{
    return name.section(QLatin1Char('-'), 0, 0).toLongLong();
}

WorkFolder::WorkFolder()
{
    const QString place = workFolderPlace();
    if (!place.isEmpty())
        folder_.emplace(
            QDir(place).filePath(QString::number(::getpid()) + QStringLiteral("-XXXXXX")));
}

QString WorkFolder::errorString() const
{
    return folder_
               ? folder_->errorString()
               : QStringLiteral("the folder for the program's work files is not the user's own");
}

QString WorkFolder::filePath(const QString& name) const
{
    return folder_ ? folder_->filePath(name) : QString();
}

} // namespace update
