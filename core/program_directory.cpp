#include "core/program_directory.h"

#include <QCoreApplication>

namespace core {

namespace {
QString& recordedDirectory()
{
    static QString directory;
    return directory;
}
} // namespace

QString programDirectory()
{
    const QString& recorded = recordedDirectory();
    return recorded.isEmpty() ? QCoreApplication::applicationDirPath() : recorded;
}

void setProgramDirectory(const QString& directory)
{
    recordedDirectory() = directory;
}

} // namespace core
