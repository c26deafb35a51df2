#include "assets/assets.h"

#include <QImageReader>

namespace assets {

namespace {

// Reads a compiled-in picture in its known format. Left to guess, Qt would load every
// image-format plugin to probe the file, which costs start-up a dozen libraries.
QPixmap picture(const QString& path, const char* format, qreal devicePixelRatio)
{
    qreal sourceRatio = 1.0;
    const QString file = qt_findAtNxFile(path, devicePixelRatio, &sourceRatio);
    QImageReader reader(file, format);
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    image.setDevicePixelRatio(sourceRatio);
    return QPixmap::fromImage(image);
}

} // namespace

QIcon programIcon()
{
    // The 32 and 16 pixel icons of 16 colours, and one larger size for task switchers; the
    // desktop's icon theme has the rest. The 64 and 96 pixel pictures serve the 32 and 48
    // sizes on screens of twice the density (the 32 pixel icon serves the 16).
    QIcon icon;
    QImageReader reader(QStringLiteral(":/assets/tappolin.ico"), "ico");
    reader.setAutoDetectImageFormat(false);
    for (int image = 0; image < reader.imageCount(); ++image) {
        reader.jumpToImage(image);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    for (const int size : {48, 64, 96})
        icon.addPixmap(picture(QStringLiteral(":/assets/icon-%1.png").arg(size), "png", 1.0));
    return icon;
}

QPixmap titlePicture(qreal devicePixelRatio)
{
    return picture(QStringLiteral(":/assets/title.jpg"), "jpeg", devicePixelRatio);
}

QPixmap glasswareStemware(qreal devicePixelRatio)
{
    return picture(QStringLiteral(":/assets/glassware-1.gif"), "gif", devicePixelRatio);
}

QPixmap glasswareTumblers(qreal devicePixelRatio)
{
    return picture(QStringLiteral(":/assets/glassware-2.gif"), "gif", devicePixelRatio);
}

QPixmap measurementsChart(qreal devicePixelRatio)
{
    return picture(QStringLiteral(":/assets/measurements.gif"), "gif", devicePixelRatio);
}

} // namespace assets
