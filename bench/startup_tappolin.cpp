// The real start-up, ending as soon as the main window has painted.
#include "app/start_up.h"
#include "app/user_data.h"
#include "app/windows.h"
#include "db/connection.h"
#include "first_paint.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    db::Connection drinks;
    app::UserData user(drinks);
    app::startUp(QCoreApplication::applicationDirPath(), drinks, user);
    new QuitOnFirstPaint(*app::windows().main.window());
    return QApplication::exec();
}
