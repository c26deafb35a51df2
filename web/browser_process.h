#pragma once

#include "web/browser/browser_channel.h"

#include <QEventLoopLocker>
#include <QLocalServer>
#include <QObject>
#include <QProcess>
#include <QString>

class QLocalSocket;

namespace web {

// The open browser window, as the program sees it: the window lives in a process of its own
// (tappolin-browser beside the program), driven over a local socket. While it is open it
// counts as one of the program's windows: the program does not end before it has closed,
// and it closes when the program ends.
class BrowserProcess : public QObject
{
    Q_OBJECT

public:
    // Starts the browser process, which loads the window on the address.
    // Throws core::RuntimeError when the browser program cannot be started.
    explicit BrowserProcess(const QString& address);
    ~BrowserProcess() override;

    void bringToFront();
    void close();

    // Where the window's page is, and its title, as the window last reported them.
    const QString& address() const { return address_; }
    const QString& title() const { return title_; }

signals:
    void addressChanged(const QString& address);
    void pageLoaded(bool ok);

private:
    void attach();
    void receive(BrowserChannel::Message message, const QString& text, bool flag);

    QString requestedAddress_;
    QString address_;
    QString title_;
    QLocalServer server_;
    QLocalSocket* socket_ = nullptr;
    BrowserChannel* channel_ = nullptr;
    QProcess process_{this};
    QEventLoopLocker keepProgramRunning_;
};

} // namespace web
