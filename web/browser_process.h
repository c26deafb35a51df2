#pragma once

#include "web/browser/browser_channel.h"

#include <QElapsedTimer>
#include <QEventLoopLocker>
#include <QObject>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QTimer>
#include <optional>

namespace web {

// The open browser window, as the program sees it: the window lives in a process of its own
// (tappolin-browser beside the program), driven over that process's standard input and
// output. While it is open it counts as one of the program's windows: the program does not
// end before it has closed, and it closes when the program ends. A browser process that
// stops answering while it is the program's last window, or that sends what it must not,
// is ended, and the window counts as closed; the process never outlives the program.
class BrowserProcess : public QObject
{
    Q_OBJECT

public:
    // How long the browser process may leave a question unanswered while no other window of
    // the program is open.
    static constexpr int kAnswerLimitMs = 4000;

    // Starts the browser process (program, or tappolin-browser beside the program when
    // empty), which loads the window on the address, centred on the owner's frame when one
    // is given. Throws core::RuntimeError when the browser program cannot be started.
    explicit BrowserProcess(const QString& address, const QRect& ownerFrame = {},
                            const QString& program = {});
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
    void checkAnswers();

    const QString requestedAddress_;
    QString address_;
    QString title_;
    QProcess process_{this};
    BrowserChannel channel_{process_, process_};
    QTimer questions_;
    // Since when the question asked last has waited for its answer, while it waits.
    std::optional<QElapsedTimer> unanswered_;
    QEventLoopLocker keepProgramRunning_;
};

} // namespace web
