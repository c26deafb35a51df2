// The real start-up, ending as soon as the main window has painted (or, with --until-ready,
// once what waits for that paint is done too).
#include "app/start_up.h"
#include "app/user_data.h"
#include "app/windows.h"
#include "core/first_paint.h"
#include "db/connection.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // The program's name, which names its data folder: the user's own drinks are read at
    // start-up from where the program keeps them.
    QCoreApplication::setApplicationName(QStringLiteral("tappolin"));
    db::Connection drinks;
    app::UserData user(drinks);
    app::startUp(QCoreApplication::applicationDirPath(), drinks, user);
    const auto quit = [] {
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
    };
    // "--until-ready": until what waits for the first paint is done too (the user's own
    // drinks shown in the drink list), not just the first paint.
    if (QCoreApplication::arguments().contains(QStringLiteral("--until-ready")))
        core::afterFirstPaint(*app::windows().main.window(), quit);
    else
        core::afterFirstPaint(*app::windows().main.window(), &QCoreApplication::quit);
    return QApplication::exec();
}
