#include "views/glass_picture.h"

#include "core/file_system.h"
#include "core/runtime_error.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace views {

namespace {

const QString kGlassFolder = QStringLiteral("images/glasses/");

core::RuntimeError outsideFolder(const QString& imgLoc)
{
    return {75, QStringLiteral("Path/File access error: the glass picture \"%1\" lies outside the "
                               "folder %2")
                    .arg(imgLoc, kGlassFolder)};
}

bool isInside(const QString& path, const QString& folder)
{
    return !folder.isEmpty() && path.startsWith(folder + QLatin1Char('/'));
}

// The file that a name from the drink database names in the folder "images/glasses/" of
// the program's directory.
QString glassPicturePath(const QString& programDirectory, const QString& imgLoc)
{
    const core::FileSystem& files = core::FileSystem::instance();
    return files.BuildPath(files.BuildPath(programDirectory, kGlassFolder), imgLoc);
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

    const QString path = glassPicturePath(programDirectory, name);
    const QFileInfo file(path);
    if (!file.isFile())
        throw core::RuntimeError(53, QStringLiteral("File not found: %1").arg(path));
    // A link may still lead out of the folder: compare where it really ends up.
    const QString folder =
        QFileInfo(glassPicturePath(programDirectory, QString())).canonicalFilePath();
    if (!isInside(file.canonicalFilePath(), folder))
        throw outsideFolder(imgLoc);

    QImageReader reader(path);
    const QImage picture = reader.read();
    if (picture.isNull())
        throw core::RuntimeError(
            481, QStringLiteral("Invalid picture: %1 (%2)").arg(path, reader.errorString()));
    return QPixmap::fromImage(picture);
}

} // namespace views
