#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace web {

// The program-wide object of the browser window. The window itself, with its web engine,
// lives in a module of its own that is loaded the first time the window is shown, so that
// start-up never pays for the web engine.
class BrowserForm
{
public:
    // Stores the address that the window opens when it loads; nothing else.
    void setURL(const QString& address) { sURL = address; }
    // Loads the window (which navigates to the stored address, or to the publisher's site
    // when none was stored), or brings the open window to the front unchanged.
    // Throws core::RuntimeError when the browser module cannot be loaded.
    void show();

    QWidget* window() const { return window_.data(); }
    bool isLoaded() const { return !window_.isNull(); }

private:
    QString sURL;
    QPointer<QWidget> window_;
};

BrowserForm& frmBrowser();

} // namespace web
