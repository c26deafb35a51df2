#pragma once

#include "web/browser_process.h"

#include <QPointer>
#include <QString>

class QWidget;

namespace web {

// The program-wide object of the browser window, shown the way every window of the program
// is: showing it loads the window on the address (the publisher's site when the address is
// empty), centred on the owner, when it is not open, and otherwise brings the open window to
// the front unchanged. Closing the window unloads it.
class BrowserForm
{
public:
    BrowserProcess* window() const { return window_.data(); }
    bool isLoaded() const { return !window_.isNull(); }

    // Throws core::RuntimeError when the browser window cannot be started.
    BrowserProcess& show(const QString& address, const QWidget* owner = nullptr);

private:
    QPointer<BrowserProcess> window_;
};

// The program's one browser window.
BrowserForm& browserWindow();

} // namespace web
