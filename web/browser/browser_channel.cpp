#include "web/browser/browser_channel.h"

#include <QLocalSocket>

namespace web {

namespace {

constexpr QDataStream::Version kVersion = QDataStream::Qt_6_4;

} // namespace

BrowserChannel::BrowserChannel(QLocalSocket& socket, QObject* parent)
    : QObject(parent), socket_(socket), incoming_(&socket)
{
    incoming_.setVersion(kVersion);
    connect(&socket_, &QLocalSocket::readyRead, this, &BrowserChannel::readMessages);
}

void BrowserChannel::send(Message message, const QString& text, bool flag)
{
    // A stream of its own: one that has met the end of the incoming data writes nothing.
    QDataStream outgoing(&socket_);
    outgoing.setVersion(kVersion);
    outgoing << message << text << flag;
    socket_.flush();
}

void BrowserChannel::readMessages()
{
    for (;;) {
        // A message may arrive in pieces: it is read whole or not at all.
        incoming_.startTransaction();
        Message message{};
        QString text;
        bool flag = false;
        incoming_ >> message >> text >> flag;
        if (!incoming_.commitTransaction())
            return;
        emit received(message, text, flag);
    }
}

} // namespace web
