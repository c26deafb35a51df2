#pragma once

#include <QString>

namespace app {
class MainWindow;
}

// Drives the program's main window as the user does.
namespace driver {

app::MainWindow& mainWindow();
// Chooses an entry of the option list, as a pick from the drop-down list does.
void choose(const QString& option);
void choose(int index);
void pressGo();
// Chooses the option and presses Go.
void goTo(const QString& option);

} // namespace driver
