#include "web/browser/browser_window.h"

#include "core/widgets.h"
#include "web/browser/offline_page.h"

#include <QLabel>
#include <QUrl>
#include <QWebEngineLoadingInfo>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace web {

namespace {

QWidget* refusalNotice(const QString& refusal, QWidget* window)
{
    auto* notice = new QLabel(refusal, window);
    notice->setObjectName(QStringLiteral("lblNoWebPages"));
    notice->setTextFormat(Qt::PlainText);
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignCenter);
    notice->setMargin(24);
    return notice;
}

void showOwnPageOnFailure(QWebEngineView& view, const QWebEngineLoadingInfo& loading)
{
    // A server's own answer, even an error, is its page to show.
    if (loading.status() != QWebEngineLoadingInfo::LoadFailedStatus ||
        loading.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain)
        return;
    view.setHtml(offlinePage(loading.url()), loading.url());
}

} // namespace

BrowserWindow::BrowserWindow(const QString& address, const QString& refusal)
    : requestedAddress_(address)
{
    setObjectName(QStringLiteral("frmBrowser"));
    resize(core::pixelSize(10050, 6150));
    setWindowTitle(QStringLiteral("Browser"));
    if (!refusal.isEmpty()) {
        content_ = refusalNotice(refusal, this);
        return;
    }
    auto* view = core::placed(new QWebEngineView(this), "WebBrowser1", 0, 0, 9015, 5775);
    content_ = view;
    // A page that cannot be reached gets the program's own page instead of the engine's.
    view->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    connect(view->page(), &QWebEnginePage::loadingChanged, this,
            [view](const QWebEngineLoadingInfo& loading) { showOwnPageOnFailure(*view, loading); });
    connect(view, &QWebEngineView::urlChanged, this, &BrowserWindow::addressChanged);
    connect(view, &QWebEngineView::loadFinished, this,
            [this, view](bool ok) { emit pageLoaded(ok, view->title()); });
    view->load(requestedAddress_);
}

QUrl BrowserWindow::address() const
{
    const auto* view = qobject_cast<const QWebEngineView*>(content_);
    // Until the engine has committed to a page, it reports no address.
    return view != nullptr && !view->url().isEmpty() ? view->url() : requestedAddress_;
}

void BrowserWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (windowState() & Qt::WindowMinimized)
        return;
    content_->resize(core::outerSizeLess(size(), 200, 450));
}

} // namespace web
