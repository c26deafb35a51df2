#pragma once

#include <QString>

namespace core {

// The program's one file-system service: joins paths and tells files from folders.
class FileSystem
{
public:
    static FileSystem& instance();

    // Joins a directory and a name, with a separator only where the directory lacks one.
    QString BuildPath(const QString& directory, const QString& name) const;
    // True for an existing file (or a link to one); false for a directory or nothing.
    bool FileExists(const QString& path) const;

private:
    FileSystem() = default;
};

} // namespace core
