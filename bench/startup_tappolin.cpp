// The real start-up, ending as soon as the main window is shown with its list filled.
#include "app/start_up.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    modMain::Main();
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return QApplication::exec();
}
