#pragma once

#include <functional>

class QWidget;

namespace core {

// Calls then, once, as soon as the window has painted for the first time: queued, so that
// the painted picture reaches the screen before then runs. Work that the window need not
// show at once waits there, so that the window shows as fast as it can.
void afterFirstPaint(QWidget& window, std::function<void()> then);

} // namespace core
