#include "app/command_line.h"
#include "app/start_up.h"
#include "db/connection.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    if (const std::optional<int> exitCode = app::answerInformationRequest(argc, argv))
        return *exitCode;
    QApplication application(argc, argv);
    // Outlives every window: the drinks window may still look drinks up after the main
    // window has closed it.
    db::Connection drinks;
    app::startUp(QCoreApplication::applicationDirPath(), drinks);
    return QApplication::exec();
}
