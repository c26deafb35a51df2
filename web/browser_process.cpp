#include "web/browser_process.h"

#include "core/runtime_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocalSocket>
#include <QRandomGenerator>

namespace web {

BrowserProcess::BrowserProcess(const QString& address) : requestedAddress_(address)
{
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = QStringLiteral("tappolin-browser-%1-%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QRandomGenerator::system()->generate());
    if (!server_.listen(name))
        throw core::RuntimeError(
            75, QStringLiteral("Path/File access error: %1").arg(server_.errorString()));
    connect(&server_, &QLocalServer::newConnection, this, &BrowserProcess::attach);

    const QString program =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tappolin-browser"));
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
    process_.setStandardInputFile(QProcess::nullDevice());
    process_.start(program, {server_.fullServerName()});
    if (!process_.waitForStarted())
        throw core::RuntimeError(
            53, QStringLiteral("File not found: %1").arg(QDir::toNativeSeparators(program)));
    // The window has closed, or the process has failed: either way the window is gone.
    connect(&process_, &QProcess::finished, this, &QObject::deleteLater);
}

BrowserProcess::~BrowserProcess()
{
    // Ending with the program: the process sees its connection close and ends.
    if (socket_ != nullptr)
        socket_->abort();
    process_.waitForFinished(3000);
}

void BrowserProcess::attach()
{
    // Only the first caller is the browser process; nobody else is listened to.
    socket_ = server_.nextPendingConnection();
    server_.close();
    channel_ = new BrowserChannel(*socket_, this);
    connect(channel_, &BrowserChannel::received, this, &BrowserProcess::receive);
    channel_->send(BrowserChannel::Message::Show, requestedAddress_);
}

void BrowserProcess::bringToFront()
{
    // Before the process has called, the window is about to appear in front anyway.
    if (channel_ != nullptr)
        channel_->send(BrowserChannel::Message::Show, requestedAddress_);
}

void BrowserProcess::close()
{
    if (channel_ != nullptr)
        channel_->send(BrowserChannel::Message::Close);
    else
        process_.kill();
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
