#pragma once

#include <QRect>
#include <QUrl>
#include <QWidget>

class QWebEngineLoadingInfo;

namespace web {

// A resizable window filled by an embedded web browser that opens one address when it loads.
// When the web engine may not start (refusal is not empty), the window says why instead.
// Given the frame of the window that opened it (which may belong to another process), it
// opens centred on that frame, on its screen.
class BrowserWindow : public QWidget
{
    Q_OBJECT

public:
    BrowserWindow(const QString& address, const QString& refusal, const QRect& ownerFrame = {});

    // The address of the page shown, or of the one that would be shown without a refusal.
    QUrl address() const;

signals:
    void addressChanged(const QUrl& address);
    void pageLoaded(bool ok, const QString& title);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showOwnPageOnFailure(const QWebEngineLoadingInfo& loading);

    const QUrl requestedAddress_;
    // The address that could not be reached last: a failure there again is a retry.
    QUrl unreachable_;

    // The web browser, or the text that stands in its place.
    QWidget* content_;
};

} // namespace web
