// The reference: a bare Qt Widgets program built the same way, showing one window with the
// main window's picture, an editable combo box, a line edit and a button, ending as soon as
// the window has painted.

#include "core/first_paint.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(678, 382);
    auto* picture = new QLabel(&window);
    picture->setPixmap(QPixmap(QStringLiteral(":/assets/title.jpg")));
    picture->setGeometry(0, 0, 677, 383);
    auto* options = new QComboBox(&window);
    options->setEditable(true);
    options->setGeometry(24, 304, 161, 21);
    options->addItems({QStringLiteral("Quick Find"), QStringLiteral("About")});
    (new QLineEdit(&window))->setGeometry(200, 304, 129, 19);
    (new QPushButton(QStringLiteral("Go"), &window))->setGeometry(344, 304, 49, 25);
    window.show();
    core::afterFirstPaint(window, &QCoreApplication::quit);
    return QApplication::exec();
}
