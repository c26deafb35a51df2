#include "app/start_up.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // The web engine loads later, with the browser window; it needs contexts shared from the start.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    modMain::Main();
    return QApplication::exec();
}
