// The reference: a bare Qt Widgets program built the same way, showing one window with a
// picture and a combo box, ending as soon as it is shown.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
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
    options->setGeometry(24, 304, 161, 21);
    options->addItems({QStringLiteral("Quick Find"), QStringLiteral("About")});
    window.show();
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return QApplication::exec();
}
