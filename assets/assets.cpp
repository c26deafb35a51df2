#include "assets/assets.h"

#include <QImageReader>

namespace assets {

namespace {

// Reads a compiled-in picture in its known format. Left to guess, Qt would load every
// image-format plugin to probe the file, which costs start-up a dozen libraries.
QPixmap picture(const QString& path, const char* format)
{
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace

QIcon programIcon()
{
    // Window icons need the small sizes only; the large ones go to the desktop's icon theme.
    QIcon icon;
    for (const int size : {16, 32, 48})
        icon.addPixmap(picture(QStringLiteral(":/assets/icon-%1.png").arg(size), "png"));
    return icon;
}

QPixmap titlePicture()
{
    return picture(QStringLiteral(":/assets/title.jpg"), "jpeg");
}

} // namespace assets
