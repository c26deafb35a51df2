#include "web/browser/standard_input.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace web {

StandardInput::StandardInput(QObject* parent)
    : QIODevice(parent), notifier_(STDIN_FILENO, QSocketNotifier::Read)
{
    open(QIODevice::ReadOnly);
    connect(&notifier_, &QSocketNotifier::activated, this, &StandardInput::takeWhatArrived);
}

qint64 StandardInput::bytesAvailable() const
{
    return arrived_.size() + QIODevice::bytesAvailable();
}

qint64 StandardInput::readData(char* data, qint64 maxSize)
{
    const qint64 size = std::min<qint64>(maxSize, arrived_.size());
    std::memcpy(data, arrived_.constData(), size_t(size));
    arrived_.remove(0, size);
    return size;
}

qint64 StandardInput::writeData(const char*, qint64)
{
    return -1;
}

void StandardInput::takeWhatArrived()
{
    // Called when there is something to read, so the read returns at once.
    char chunk[4096];
    const ssize_t size = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (size <= 0) {
        notifier_.setEnabled(false);
        emit ended();
        return;
    }
    arrived_.append(chunk, size);
    emit readyRead();
}

} // namespace web
