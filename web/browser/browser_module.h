#pragma once

#include <QString>

class QWidget;

// The browser module's one entry point, resolved by name when the browser window is first
// shown: it builds the window, which navigates to the address.
namespace web {

using CreateBrowserWindow = QWidget* (*)(const QString& address);
inline constexpr const char* kCreateBrowserWindow = "tappolinCreateBrowserWindow";

} // namespace web
