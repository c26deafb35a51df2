// The real start-up, ending as soon as the main window has painted.
#include "app/main_window.h"
#include "app/start_up.h"
#include "first_paint.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    modMain::Main();
    new QuitOnFirstPaint(*app::frmMain().window());
    return QApplication::exec();
}
