#pragma once

#include <QDataStream>
#include <QObject>
#include <QString>

class QIODevice;

namespace web {

// The messages between the program and its browser process, over its standard input and output.
class BrowserChannel : public QObject
{
    Q_OBJECT

public:
    enum class Message : quint8 {
        Show,       // to the browser: load the window on the address, or bring it to the front
        Close,      // to the browser: close the window
        Address,    // to the program: the address of the page the window shows
        PageLoaded, // to the program: a page has finished loading (text: its title; flag: success)
    };
    Q_ENUM(Message)

    // The devices stay the caller's; the channel reads every message that arrives on input.
    BrowserChannel(QIODevice& input, QIODevice& output, QObject* parent = nullptr);

    void send(Message message, const QString& text = {}, bool flag = false);

signals:
    void received(web::BrowserChannel::Message message, const QString& text, bool flag);

private:
    void readMessages();

    QIODevice& output_;
    QDataStream incoming_;
};

} // namespace web
