#pragma once

#include <QString>

namespace app {
class MainWindow;
}

// Drives the program's main window as the user does.
namespace driver {

app::MainWindow& mainWindow();
// Chooses an entry of the option list, as a pick from the drop-down list does. False when
// the list has no such entry: wrap the call in QVERIFY.
[[nodiscard]] bool choose(const QString& option);
[[nodiscard]] bool choose(int index);
void pressGo();
// Chooses the option and presses Go.
[[nodiscard]] bool goTo(const QString& option);

} // namespace driver
