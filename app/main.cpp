#include "app/application.h"
#include "app/command_line.h"
#include "app/start_up.h"
#include "app/user_data.h"
#include "db/connection.h"

#include <cstdlib>

int main(int argc, char* argv[])
{
    if (const std::optional<int> exitCode = app::runWithoutWindows(argc, argv))
        return *exitCode;
    if (const std::optional<int> exitCode = app::refuseWithoutDisplay(argc, argv))
        return *exitCode;
    app::watchDisplayOpening(true);
    app::Application application(argc, argv);
    app::watchDisplayOpening(false);
    if (const std::optional<int> exitCode = app::refuseUnknownArguments())
        return *exitCode;
    // Both outlive every window: the drinks window may still look drinks up after the main
    // window has closed the connection, and every window keeps the user's data at hand.
    db::Connection drinks;
    app::UserData user(drinks);
    try {
        app::startUp(QCoreApplication::applicationDirPath(), drinks, user);
    } catch (const std::exception& failure) {
        // Without its main window the program has nothing to show.
        app::Application::tellOf(failure);
        return EXIT_FAILURE;
    }
    return app::Application::exec();
}
