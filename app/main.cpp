#include "app/start_up.h"
#include "db/connection.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // The web engine loads later, with the browser window; it needs contexts shared from the start.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    // Outlives every window: the drinks window may still look drinks up after the main
    // window has closed it.
    db::Connection drinks;
    app::startUp(QCoreApplication::applicationDirPath(), drinks);
    return QApplication::exec();
}
