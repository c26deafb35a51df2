// The real start-up, ending as soon as the main window is shown with its list filled.
#include "app/start_up.h"
#include "db/connection.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    db::Connection drinks;
    app::startUp(QCoreApplication::applicationDirPath(), drinks);
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return QApplication::exec();
}
