#include "web/browser/browser_channel.h"

#include <QIODevice>

namespace web {

namespace {

constexpr QDataStream::Version kVersion = QDataStream::Qt_6_4;
// Room for the message's other fields and the text's length.
constexpr qint64 kTextLimit = (BrowserChannel::kMessageLimit - 64) / 2;

bool isKnown(BrowserChannel::Message message)
{
    return message <= BrowserChannel::Message::Pong;
}

} // namespace

BrowserChannel::BrowserChannel(QIODevice& input, QIODevice& output, QObject* parent)
    : QObject(parent), input_(input), output_(output), incoming_(&input)
{
    incoming_.setVersion(kVersion);
    connect(&input, &QIODevice::readyRead, this, &BrowserChannel::readMessages);
}

void BrowserChannel::send(Message message, const QString& text, bool flag, const QRect& area)
{
    // A stream of its own: one that has met the end of the incoming data writes nothing.
    QDataStream outgoing(&output_);
    outgoing.setVersion(kVersion);
    outgoing << message << text.left(kTextLimit) << flag << area;
}

void BrowserChannel::readMessages()
{
    while (!broken_) {
        // A message may arrive in pieces: it is read whole or not at all.
        incoming_.startTransaction();
        Message message{};
        QString text;
        bool flag = false;
        QRect area;
        incoming_ >> message >> text >> flag >> area;
        if (!incoming_.commitTransaction()) {
            // Nothing whole within the limit: the rest is not waited for.
            if (incoming_.status() != QDataStream::ReadPastEnd ||
                input_.bytesAvailable() > kMessageLimit)
                breakOff();
            return;
        }
        if (!isKnown(message))
            return breakOff();
        emit received(message, text, flag, area);
    }
}

void BrowserChannel::breakOff()
{
    broken_ = true;
    disconnect(&input_, &QIODevice::readyRead, this, &BrowserChannel::readMessages);
    emit broke();
}

} // namespace web
