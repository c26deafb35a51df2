#include "web/browser/browser_window.h"

#include "core/widgets.h"
#include "web/browser/offline_page.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QUrl>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <algorithm>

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

// Puts the window's frame on the middle of the owner's frame, inside the free area of the
// screen that the owner's middle is on.
void placeOn(QWidget& window, const QRect& ownerFrame, const QMargins& frame)
{
    QRect placed = window.rect().marginsAdded(frame);
    placed.moveCenter(ownerFrame.center());
    const QScreen* screen = QGuiApplication::screenAt(ownerFrame.center());
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        const QRect room = screen->availableGeometry();
        placed.moveLeft(
            std::max(room.left(), std::min(placed.left(), room.right() - placed.width() + 1)));
        placed.moveTop(
            std::max(room.top(), std::min(placed.top(), room.bottom() - placed.height() + 1)));
    }
    window.move(placed.topLeft()); // a window's position is its frame's
}

// Centres the window on the owner's frame. This process has no other window whose frame
// tells what the window manager will add: the window is put right once it has been framed.
void centreOnFrame(QWidget& window, const QRect& ownerFrame)
{
    placeOn(window, ownerFrame, {});

    class WhenFramed : public QObject
    {
    public:
        WhenFramed(QWidget& window, const QRect& ownerFrame)
            : QObject(&window), ownerFrame_(ownerFrame)
        {}

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            auto* framed = static_cast<QWidget*>(watched);
            // A move the user makes later is left alone.
            const bool framing = event->type() == QEvent::Move || event->type() == QEvent::Paint;
            if (framing && framed->isVisible() && !core::frameOf(*framed).isNull()) {
                framed->removeEventFilter(this);
                deleteLater();
                placeOn(*framed, ownerFrame_, core::frameOf(*framed));
            }
            return false;
        }

    private:
        const QRect ownerFrame_;
    };
    window.installEventFilter(new WhenFramed(window, ownerFrame));
}

// The page's context menu offers what works in this window: saving, the page's source and
// new windows or tabs have nowhere to go.
void offerOnlyWhatWorks(QWebEnginePage& page)
{
    for (const QWebEnginePage::WebAction idle :
         {QWebEnginePage::SavePage, QWebEnginePage::ViewSource, QWebEnginePage::OpenLinkInNewWindow,
          QWebEnginePage::OpenLinkInNewTab, QWebEnginePage::OpenLinkInNewBackgroundTab,
          QWebEnginePage::DownloadLinkToDisk, QWebEnginePage::DownloadImageToDisk,
          QWebEnginePage::DownloadMediaToDisk, QWebEnginePage::InspectElement})
        page.action(idle)->setVisible(false);
}

} // namespace

BrowserWindow::BrowserWindow(const QString& address, const QString& refusal,
                             const QRect& ownerFrame)
    : requestedAddress_(address)
{
    setObjectName(QStringLiteral("frmBrowser"));
    resize(core::pixelSize(10050, 6150));
    setWindowTitle(QStringLiteral("Browser"));
    core::closeOnEscape(*this);
    auto* closeKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);
    if (ownerFrame.isValid())
        centreOnFrame(*this, ownerFrame);
    if (!refusal.isEmpty()) {
        content_ = refusalNotice(refusal, this);
        return;
    }
    auto* view = core::placed(new QWebEngineView(this), "WebBrowser1", 0, 0, 9015, 5775);
    content_ = view;
    // A page that cannot be reached gets the program's own page instead of the engine's.
    view->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    connect(view->page(), &QWebEnginePage::loadingChanged, this,
            &BrowserWindow::showOwnPageOnFailure);
    offerOnlyWhatWorks(*view->page());
    connect(view, &QWebEngineView::urlChanged, this, &BrowserWindow::addressChanged);
    connect(view, &QWebEngineView::loadFinished, this,
            [this, view](bool ok) { emit pageLoaded(ok, view->title()); });
    view->load(requestedAddress_);
}

void BrowserWindow::showOwnPageOnFailure(const QWebEngineLoadingInfo& loading)
{
    // A server's own answer, even an error, is its page to show.
    if (loading.status() != QWebEngineLoadingInfo::LoadFailedStatus ||
        loading.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain)
        return;
    const bool again = loading.url() == unreachable_;
    unreachable_ = loading.url();
    auto* view = static_cast<QWebEngineView*>(content_);
    view->setHtml(offlinePage(loading.url(), again ? QTime::currentTime() : QTime()),
                  loading.url());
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
