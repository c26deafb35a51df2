#include "views/glass_picture.h"

#include "core/runtime_error.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon> // qt_findAtNxFile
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

// A file in the folder, wherever its links lead.
bool isFileInside(const QString& path, const QString& folder)
{
    const QFileInfo file(path);
    return file.isFile() && isInside(file.canonicalFilePath(), folder);
}

} // namespace

QPixmap loadGlassPicture(const QString& programDirectory, const QString& imgLoc,
                         qreal devicePixelRatio)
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

    // The @2x twin on a dense screen, under the same rule; a picture without one (a drink-list
    // update may bring its own) is shown from the designed size.
    qreal sourceRatio = 1.0;
    QString source = qt_findAtNxFile(path, devicePixelRatio, &sourceRatio);
    if (source != path && !isFileInside(source, folder)) {
        source = path;
        sourceRatio = 1.0;
    }

    QImageReader reader(source);
    QImage picture = reader.read();
    if (picture.isNull())
        throw core::RuntimeError::invalidPicture(source, reader.errorString());
    picture.setDevicePixelRatio(sourceRatio);
    return QPixmap::fromImage(picture);
}

} // namespace views
