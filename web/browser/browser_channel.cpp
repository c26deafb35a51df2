#include "web/browser/browser_channel.h"

#include <QIODevice>

namespace web {

namespace {

constexpr QDataStream::Version kVersion = QDataStream::Qt_6_4;

} // namespace

BrowserChannel::BrowserChannel(QIODevice& input, QIODevice& output, QObject* parent)
    : QObject(parent), output_(output), incoming_(&input)
{
    incoming_.setVersion(kVersion);
    connect(&input, &QIODevice::readyRead, this, &BrowserChannel::readMessages);
}

void BrowserChannel::send(Message message, const QString& text, bool flag)
{
    // A stream of its own: one that has met the end of the incoming data writes nothing.
    QDataStream outgoing(&output_);
    outgoing.setVersion(kVersion);
    outgoing << message << text << flag;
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
