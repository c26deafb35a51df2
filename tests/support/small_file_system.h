#pragma once

#include <QString>
#include <QTemporaryDir>

// A file system of a few hundred KiB of the test's own (a tmpfs mounted on a temporary
// folder), to meet what a user meets on a full disk or a read-only mount, which even root
// cannot write. Mounting needs root; mounted() says whether it worked, and why not.
class SmallFileSystem
{
public:
    explicit SmallFileSystem(qint64 bytes = qint64{512} * 1024);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    // Empty when mounted; otherwise why not, for QSKIP.
    const QString& notMounted() const { return notMounted_; }
    QString path() const { return folder_.path(); }

    // Fills every byte left with a file of its own; false when it cannot.
    [[nodiscard]] bool fill();
    // Removes that file again.
    void free();
    // Mounts it read-only, or read-write again; false when it cannot.
    [[nodiscard]] bool setReadOnly(bool readOnly);

private:
    QTemporaryDir folder_;
    QString options_;
    QString notMounted_;
};
