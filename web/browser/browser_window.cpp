#include "web/browser/browser_window.h"

#include "core/widgets.h"
#include "web/browser/browser_module.h"

#include <QGuiApplication>
#include <QUrl>
#include <QWebEngineView>

namespace web {

BrowserWindow::BrowserWindow(const QString& address)
    : WebBrowser1(core::placed(new QWebEngineView(this), "WebBrowser1", 0, 0, 9015, 5775))
{
    setObjectName(QStringLiteral("frmBrowser"));
    resize(core::pixelSize(10050, 6150));
    setWindowIcon(QGuiApplication::windowIcon());
    setWindowTitle(QStringLiteral("Browser"));
    WebBrowser1->load(QUrl(address));
}

void BrowserWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (windowState() & Qt::WindowMinimized)
        return;
    WebBrowser1->resize(core::outerSizeLess(size(), 200, 450));
}

} // namespace web

extern "C" Q_DECL_EXPORT QWidget* tappolinCreateBrowserWindow(const QString& address)
{
    return new web::BrowserWindow(address);
}
