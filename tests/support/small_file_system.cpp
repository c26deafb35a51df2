#include "support/small_file_system.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

const QString kFiller = QStringLiteral(".filler");

} // namespace

SmallFileSystem::SmallFileSystem(qint64 bytes)
    : options_(QStringLiteral("size=%1,mode=0755").arg(bytes))
{
    if (!folder_.isValid()) {
        notMounted_ = QStringLiteral("no temporary folder");
        return;
    }
    if (::mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs", 0,
                options_.toLatin1().constData()) != 0)
        notMounted_ = QStringLiteral("a file system cannot be mounted here (%1); it needs root")
                          .arg(QString::fromLocal8Bit(std::strerror(errno)));
}

SmallFileSystem::~SmallFileSystem()
{
    if (notMounted_.isEmpty())
        ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
}

bool SmallFileSystem::fill()
{
    const QByteArray name = QFile::encodeName(QDir(path()).filePath(kFiller));
    const int file = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (file < 0)
        return false;
    const QByteArray block(4096, 'x');
    // Whole blocks first, then smaller pieces: nothing is left once a byte no longer fits.
    for (qsizetype size = block.size(); size > 0; size /= 2) {
        while (::write(file, block.constData(), static_cast<size_t>(size)) > 0) {
        }
    }
    const bool full = ::write(file, block.constData(), 1) < 0 && errno == ENOSPC;
    ::close(file);
    return full;
}

void SmallFileSystem::free()
{
    QFile::remove(QDir(path()).filePath(kFiller));
}

bool SmallFileSystem::setReadOnly(bool readOnly)
{
    const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    return ::mount("tmpfs", QFile::encodeName(path()).constData(), "tmpfs", flags,
                   options_.toLatin1().constData()) == 0;
}
