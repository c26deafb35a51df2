#pragma once

#include <QUrl>
#include <QWidget>

namespace web {

// A resizable window filled by an embedded web browser that opens one address when it loads.
// When the web engine may not start (refusal is not empty), the window says why instead.
class BrowserWindow : public QWidget
{
    Q_OBJECT

public:
    BrowserWindow(const QString& address, const QString& refusal);

    // The address of the page shown, or of the one that would be shown without a refusal.
    QUrl address() const;

signals:
    void addressChanged(const QUrl& address);
    void pageLoaded(bool ok, const QString& title);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    const QUrl requestedAddress_;
    // The web browser, or the text that stands in its place.
    QWidget* content_;
};

} // namespace web
