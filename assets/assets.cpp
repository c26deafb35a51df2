#include "assets/assets.h"

namespace assets {

QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/assets/icon-%1.png").arg(size), QSize(size, size));
    return icon;
}

QPixmap titlePicture()
{
    return QPixmap(QStringLiteral(":/assets/title.jpg"));
}

} // namespace assets
