#include "app/start_up.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    modMain::Main();
    return QApplication::exec();
}
