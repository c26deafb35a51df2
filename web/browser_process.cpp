#include "web/browser_process.h"

#include "core/runtime_error.h"

#include <QCoreApplication>
#include <QDir>

namespace web {

BrowserProcess::BrowserProcess(const QString& address) : requestedAddress_(address)
{
    const QString program =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tappolin-browser"));
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(program, {});
    if (!process_.waitForStarted())
        throw core::RuntimeError::fileNotFound(QDir::toNativeSeparators(program));
    // The window has closed, or the process has failed: either way the window is gone.
    connect(&process_, &QProcess::finished, this, &QObject::deleteLater);
    connect(&channel_, &BrowserChannel::received, this, &BrowserProcess::receive);
    channel_.send(BrowserChannel::Message::Show, requestedAddress_);
}

BrowserProcess::~BrowserProcess()
{
    // Ending with the program: the process sees its input end, and ends.
    process_.closeWriteChannel();
    process_.waitForFinished(3000);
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
    }
}

} // namespace web
