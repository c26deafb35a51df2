#pragma once

#include <QString>
#include <functional>

class QWidget;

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
// The window of that name when it is open, else null.
QWidget* openWindow(const QString& name);
// Answers the next modal dialog, once it shows, with answer.
void whenDialogShows(const std::function<void(QWidget&)>& answer);

} // namespace driver
