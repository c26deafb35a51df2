#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QSocketNotifier>

namespace web {

// This process's standard input as a device that announces what arrives (readyRead) and
// its end (ended), read as it comes, without blocking the event loop.
class StandardInput : public QIODevice
{
    Q_OBJECT

public:
    explicit StandardInput(QObject* parent = nullptr);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

signals:
    void ended();

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    void takeWhatArrived();

    QSocketNotifier notifier_;
    QByteArray arrived_;
};

} // namespace web
