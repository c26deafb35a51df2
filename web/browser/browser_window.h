#pragma once

#include <QWidget>

class QWebEngineView;

namespace web {

// A resizable window filled by an embedded web browser that opens one address when it loads.
class BrowserWindow : public QWidget
{
    Q_OBJECT

public:
    explicit BrowserWindow(const QString& address);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWebEngineView* WebBrowser1;
};

} // namespace web
