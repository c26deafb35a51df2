#pragma once

#include <QDataStream>
#include <QObject>
#include <QRect>
#include <QString>

class QIODevice;

namespace web {

// The messages between the program and its browser process, over its standard input and output.
class BrowserChannel : public QObject
{
    Q_OBJECT

public:
    enum class Message : quint8 {
        Show,       // to the browser: load the window on the address (text), centred on the
                    // owner's frame (area) when it has one, or bring it to the front
        Close,      // to the browser: close the window
        Address,    // to the program: the address of the page the window shows
        PageLoaded, // to the program: a page has finished loading (text: its title; flag: success)
        Ping,       // to the browser: answer with Pong
        Pong,       // to the program: the browser's event loop is running
    };
    Q_ENUM(Message)

    // The most a message may take on the way: what arrives beyond it, before a whole message,
    // is not kept, and the channel is broken. Texts sent are cut to fit.
    static constexpr qint64 kMessageLimit = 256 * 1024;

    // The devices stay the caller's; the channel reads every message that arrives on input.
    BrowserChannel(QIODevice& input, QIODevice& output, QObject* parent = nullptr);

    void send(Message message, const QString& text = {}, bool flag = false, const QRect& area = {});

    bool isBroken() const { return broken_; }

signals:
    void received(web::BrowserChannel::Message message, const QString& text, bool flag,
                  const QRect& area);
    // The other side sent a message larger than the limit or one this side does not know:
    // nothing more is read from it.
    void broke();

private:
    void readMessages();
    void breakOff();

    QIODevice& input_;
    QIODevice& output_;
    QDataStream incoming_;
    bool broken_ = false;
};

} // namespace web
