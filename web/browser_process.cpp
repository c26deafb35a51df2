#include "web/browser_process.h"

#include "core/runtime_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace web {

namespace {

constexpr int kQuestionIntervalMs = 1000;
constexpr int kGoodbyeMs = 2000;

// Whether the program shows a window of its own, which keeps it running anyway.
bool programHasAWindow()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWindow* window) {
        return window->isVisible() && !window->transientParent() && window->type() != Qt::Popup &&
               window->type() != Qt::ToolTip;
    });
}

} // namespace

BrowserProcess::BrowserProcess(const QString& address, const QRect& ownerFrame,
                               const QString& program)
    : requestedAddress_(address)
{
    const QString browser = !program.isEmpty() ? program
                                               : QDir(QCoreApplication::applicationDirPath())
                                                     .filePath(QStringLiteral("tappolin-browser"));
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The browser ends with the program, even when the program is killed or hangs up.
    const pid_t parent = ::getpid();
    process_.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) // the program ended before the line above
            ::_exit(1);
    });
    process_.start(browser, {});
    if (!process_.waitForStarted())
        throw core::RuntimeError::fileNotFound(QDir::toNativeSeparators(browser));
    // The window has closed, or the process has failed: either way the window is gone.
    connect(&process_, &QProcess::finished, this, &QObject::deleteLater);
    connect(&channel_, &BrowserChannel::received, this, &BrowserProcess::receive);
    // Whatever it sent is not read further, and nothing else it sends is.
    connect(&channel_, &BrowserChannel::broke, &process_, &QProcess::kill);
    connect(&questions_, &QTimer::timeout, this, &BrowserProcess::checkAnswers);
    questions_.start(kQuestionIntervalMs);
    channel_.send(BrowserChannel::Message::Show, requestedAddress_, false, ownerFrame);
}

BrowserProcess::~BrowserProcess()
{
    // Ending with the program: the process sees its input end, and ends; one that does not
    // is ended.
    process_.closeWriteChannel();
    if (!process_.waitForFinished(kGoodbyeMs)) {
        process_.kill();
        process_.waitForFinished(kGoodbyeMs);
    }
}

void BrowserProcess::bringToFront()
{
    channel_.send(BrowserChannel::Message::Show, requestedAddress_);
}

void BrowserProcess::close()
{
    channel_.send(BrowserChannel::Message::Close);
}

void BrowserProcess::receive(BrowserChannel::Message message, const QString& text, bool flag)
{
    if (message == BrowserChannel::Message::Address) {
        address_ = text;
        emit addressChanged(address_);
    } else if (message == BrowserChannel::Message::PageLoaded) {
        title_ = text;
        emit pageLoaded(flag);
    } else if (message == BrowserChannel::Message::Pong) {
        unanswered_.reset();
    } else {
        // Only the program sends the others: this is not the browser's conversation.
        process_.kill();
    }
}

void BrowserProcess::checkAnswers()
{
    if (!unanswered_) {
        unanswered_.emplace().start();
        channel_.send(BrowserChannel::Message::Ping);
        return;
    }
    // A slow start of the web engine is waited for while the program has other windows; a
    // browser that has stopped answering must not keep the program running on its own.
    if (unanswered_->hasExpired(kAnswerLimitMs) && !programHasAWindow())
        process_.kill();
}

} // namespace web
