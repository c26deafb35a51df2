#include "views/glass_picture.h"

#include "core/runtime_error.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace views {

namespace {

const QString kGlassFolder = QStringLiteral("images/glasses/");

core::RuntimeError outsideFolder(const QString& imgLoc)
{
    return core::RuntimeError::pathAccess(imgLoc, kGlassFolder);
}

bool isInside(const QString& path, const QString& folder)
{
    return !folder.isEmpty() && path.startsWith(folder + QLatin1Char('/'));
}

} // namespace

QPixmap loadGlassPicture(const QString& programDirectory, const QString& imgLoc)
{
    // Refuse names that could only lead elsewhere, before touching the file system.
    // Names written on Windows may separate folders with backslashes.
    const QString name = QString(imgLoc).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.contains(QLatin1Char(':')) ||
        name.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        throw outsideFolder(imgLoc);

    const QDir glassFolder(QDir(programDirectory).filePath(kGlassFolder));
    const QString path = glassFolder.filePath(name);
    const QFileInfo file(path);
    if (!file.isFile())
        throw core::RuntimeError::fileNotFound(path);
    // A link may still lead out of the folder: compare where it really ends up.
    const QString folder = glassFolder.canonicalPath();
    if (!isInside(file.canonicalFilePath(), folder))
        throw outsideFolder(imgLoc);

    QImageReader reader(path);
    const QImage picture = reader.read();
    if (picture.isNull())
        throw core::RuntimeError::invalidPicture(path, reader.errorString());
    return QPixmap::fromImage(picture);
}

} // namespace views
