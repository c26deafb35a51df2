#include "tools/jetwriter/jet_damage.h"

#include <QRandomGenerator>

namespace jetdamage {

namespace {

constexpr qint64 kPageSize = 4096;

} // namespace

QByteArray damagedCopy(const QByteArray& good, QRandomGenerator& random)
{
    QByteArray bytes = good;
    const int kind = random.bounded(3);
    if (kind == 0) { // a few bytes anywhere
        for (int flips = 1 + random.bounded(8); flips > 0; --flips)
            bytes[random.bounded(bytes.size())] = static_cast<char>(random.bounded(256));
    } else if (kind == 1) { // cut short
        bytes.truncate(2048 + random.bounded(bytes.size() - 2048));
    } else { // a run of bytes in a page header
        const qint64 page = random.bounded(bytes.size() / kPageSize);
        const qint64 at = page * kPageSize + random.bounded(64);
        // The run's end is drawn anew at each byte, which keeps most runs short.
        for (int i = 0; i < 4 + random.bounded(32) && at + i < bytes.size(); ++i)
            bytes[at + i] = static_cast<char>(random.bounded(256));
    }
    return bytes;
}

} // namespace jetdamage
