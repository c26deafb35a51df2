#include "core/file_system.h"

#include <QFileInfo>

namespace core {

FileSystem& FileSystem::instance()
{
    static FileSystem service;
    return service;
}

QString FileSystem::BuildPath(const QString& directory, const QString& name) const
{
    if (directory.endsWith(QLatin1Char('/')))
        return directory + name;
    return directory + QLatin1Char('/') + name;
}

bool FileSystem::FileExists(const QString& path) const
{
    return QFileInfo(path).isFile();
}

} // namespace core
