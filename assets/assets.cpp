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
    // The 32 and 16 pixel icons of 16 colours, and one larger size for task switchers; the
    // desktop's icon theme has the rest.
    QIcon icon;
    QImageReader reader(QStringLiteral(":/assets/tappolin.ico"), "ico");
    reader.setAutoDetectImageFormat(false);
    for (int image = 0; image < reader.imageCount(); ++image) {
        reader.jumpToImage(image);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    icon.addPixmap(picture(QStringLiteral(":/assets/icon-48.png"), "png"));
    return icon;
}

QPixmap titlePicture()
{
    return picture(QStringLiteral(":/assets/title.jpg"), "jpeg");
}

QPixmap glasswareStemware()
{
    return picture(QStringLiteral(":/assets/glassware-1.gif"), "gif");
}

QPixmap glasswareTumblers()
{
    return picture(QStringLiteral(":/assets/glassware-2.gif"), "gif");
}

QPixmap measurementsChart()
{
    return picture(QStringLiteral(":/assets/measurements.gif"), "gif");
}

} // namespace assets
