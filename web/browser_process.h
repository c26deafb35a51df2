#pragma once

#include "web/browser/browser_channel.h"

#include <QEventLoopLocker>
#include <QObject>
#include <QProcess>
#include <QString>

namespace web {

// The open browser window, as the program sees it: the window lives in a process of its own
// (tappolin-browser beside the program), driven over that process's standard input and
// output. While it is open it counts as one of the program's windows: the program does not
// end before it has closed, and it closes when the program ends.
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
    void receive(BrowserChannel::Message message, const QString& text, bool flag);

    const QString requestedAddress_;
    QString address_;
    QString title_;
    QProcess process_{this};
    BrowserChannel channel_{process_, process_};
    QEventLoopLocker keepProgramRunning_;
};

} // namespace web
