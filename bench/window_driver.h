#pragma once

#include <QString>
#include <functional>

namespace app {
class MainWindow;
}

// What the window benchmarks share: timing, and driving the program's windows.
namespace bench {

// Median wall time of a few runs, in milliseconds; `prepare` runs untimed before each. Work of
// a few milliseconds takes more runs, for a median that the machine's jitter does not move.
double medianMs(const std::function<void()>& work, const std::function<void()>& prepare = {},
                int runs = 7);

// Points the program's per-user data at the benchmark's own folder: a run neither reads the
// user's favourites and own drinks nor leaves a file among their data.
void keepUserDataIn(const QString& folder);

// Message boxes are not shown: each is reported on stderr, since none is expected.
void reportUnexpectedMessages();

// Chooses an entry of the main window's option box, as the user does.
void choose(app::MainWindow& main, const QString& option);

// Closes every window but the main window.
void closeWindows();

} // namespace bench
