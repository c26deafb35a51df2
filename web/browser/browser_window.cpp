#include "web/browser/browser_window.h"

#include "assets/assets.h"
#include "core/widgets.h"
#include "web/browser/browser_module.h"

#include <QUrl>
#include <QWebEngineView>
#include <algorithm>

namespace web {

BrowserWindow::BrowserWindow(const QString& address)
    : WebBrowser1(core::placed(new QWebEngineView(this), "WebBrowser1", 0, 0, 9015, 5775))
{
    setObjectName(QStringLiteral("frmBrowser"));
    resize(core::pixelSize(10050, 6150));
    setWindowIcon(assets::programIcon());
    setWindowTitle(QStringLiteral("Browser"));
    WebBrowser1->load(QUrl(address));
}

void BrowserWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (windowState() & Qt::WindowMinimized)
        return;
    // Designed against the outer size of a standard frame: work from the client size plus
    // that frame, so the browser fills the window the same way under every window manager.
    const int outerWidth = core::twips(width()) + core::kFrameWidthTwips;
    const int outerHeight = core::twips(height()) + core::kFrameHeightTwips;
    WebBrowser1->resize(core::pixels(std::max(0, outerWidth - 200)),
                        core::pixels(std::max(0, outerHeight - 450)));
}

} // namespace web

extern "C" Q_DECL_EXPORT QWidget* tappolinCreateBrowserWindow(const QString& address)
{
    return new web::BrowserWindow(address);
}
