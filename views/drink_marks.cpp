#include "views/drink_marks.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>
#include <functional>

namespace views {

namespace {

// The mark drawn on a 16 by 16 square, at one and at twice that resolution.
QIcon drawn(const std::function<void(QPainter&)>& draw)
{
    QIcon icon;
    for (const int scale : {1, 2}) {
        QPixmap picture(16 * scale, 16 * scale);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        draw(painter);
        painter.end();
        icon.addPixmap(picture);
    }
    return icon;
}

QPainterPath star()
{
    QPainterPath star;
    for (int point = 0; point < 10; ++point) {
        const double radius = point % 2 == 0 ? 7.5 : 3.2;
        const double angle = -M_PI / 2 + point * M_PI / 5;
        const QPointF at(8 + radius * std::cos(angle), 8.4 + radius * std::sin(angle));
        if (point == 0)
            star.moveTo(at);
        else
            star.lineTo(at);
    }
    star.closeSubpath();
    return star;
}

} // namespace

QIcon favouriteMark()
{
    return drawn([](QPainter& painter) {
        painter.setPen(QPen(QColor(0x8a, 0x5a, 0x00), 0.8));
        painter.setBrush(QColor(0xf2, 0xb7, 0x05));
        painter.drawPath(star());
    });
}

QIcon hollowFavouriteMark()
{
    return drawn([](QPainter& painter) {
        painter.setPen(QPen(QColor(0x55, 0x55, 0x55), 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(star());
    });
}

QIcon ownDrinkMark()
{
    return drawn([](QPainter& painter) {
        // A pencil lying from the bottom left to the top right.
        painter.translate(8, 8);
        painter.rotate(-45);
        painter.setPen(QPen(QColor(0x20, 0x3a, 0x6b), 0.8));
        painter.setBrush(QColor(0x3d, 0x7b, 0xd9));
        painter.drawRect(QRectF(-4, -2, 9, 4));
        painter.setBrush(QColor(0xf0, 0xd9, 0xb0));
        painter.drawPolygon(QPolygonF({QPointF(-4, -2), QPointF(-7.5, 0), QPointF(-4, 2)}));
        painter.setBrush(QColor(0xe0, 0x70, 0x80));
        painter.drawRect(QRectF(5, -2, 2, 4));
    });
}

void fitMarksToRows(QAbstractItemView& list)
{
    const int side = list.fontMetrics().height() - 2;
    list.setIconSize(QSize(side, side));
}

} // namespace views
