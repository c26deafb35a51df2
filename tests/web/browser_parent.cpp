// browser_parent BROWSER: opens the browser window through the given browser program, as the
// program does, and runs until it ends. A test kills this process to see that the browser
// goes with it.

#include "web/browser_process.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    web::BrowserProcess browser(QStringLiteral("http://127.0.0.1:1/"), {},
                                QString::fromLocal8Bit(argv[1]));
    return QCoreApplication::exec();
}
