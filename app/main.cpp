#include "app/command_line.h"
#include "app/start_up.h"
#include "db/connection.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    if (const std::optional<int> exitCode = app::runWithoutWindows(argc, argv))
        return *exitCode;
    if (const std::optional<int> exitCode = app::refuseWithoutDisplay(argc, argv))
        return *exitCode;
    app::watchDisplayOpening(true);
    QApplication application(argc, argv);
    app::watchDisplayOpening(false);
    if (const std::optional<int> exitCode = app::refuseUnknownArguments())
        return *exitCode;
    // Outlives every window: the drinks window may still look drinks up after the main
    // window has closed it.
    db::Connection drinks;
    app::startUp(QCoreApplication::applicationDirPath(), drinks);
    return QApplication::exec();
}
