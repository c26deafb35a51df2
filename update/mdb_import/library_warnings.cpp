#include "update/mdb_import/library_warnings.h"

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>

namespace mdbimport {

namespace {

// Room for the first warnings; a warning past it is lost, and the read has failed anyway.
constexpr long kCapacity = 64L * 1024;
constexpr auto kWatchInterval = std::chrono::milliseconds(10);
constexpr const char* kDamaged = "the file is damaged";

} // namespace

LibraryWarnings::LibraryWarnings(const char* output) : output_(output)
{
    ownMessages_ = ::dup(STDERR_FILENO);
    // Sealed at its size: libmdb's writes past it fail, and nothing grows on disk or in
    // memory however long libmdb warns.
    caught_ = ::memfd_create("libmdb-warnings", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    catching_ = ownMessages_ >= 0 && caught_ >= 0 && ::ftruncate(caught_, kCapacity) == 0 &&
                ::fcntl(caught_, F_ADD_SEALS, F_SEAL_GROW | F_SEAL_SHRINK | F_SEAL_SEAL) == 0 &&
                ::dup2(caught_, STDERR_FILENO) >= 0;
    if (catching_)
        watcher_ = std::thread(&LibraryWarnings::watch, this);
}

LibraryWarnings::~LibraryWarnings()
{
    stopWatching();
}

long LibraryWarnings::written() const
{
    // The descriptor shares its position with stderr: it is where the next warning goes.
    return static_cast<long>(::lseek(caught_, 0, SEEK_CUR));
}

void LibraryWarnings::reading(const std::string& reason)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    reason_ = reason;
}

void LibraryWarnings::check() const
{
    // Only this thread changes the reason: it needs no lock to read it.
    if (catching_ && written() > 0)
        throw std::runtime_error(reason_.empty() ? std::string(kDamaged) : reason_);
}

LibraryWarnings::Prefix::Prefix(LibraryWarnings& warnings, const std::string& prefix)
    : warnings_(warnings)
{
    const std::lock_guard<std::mutex> lock(warnings_.mutex_);
    warnings_.prefix_ = prefix;
}

LibraryWarnings::Prefix::~Prefix()
{
    const std::lock_guard<std::mutex> lock(warnings_.mutex_);
    warnings_.prefix_.clear();
}

void LibraryWarnings::stopWatching()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (watcher_.joinable())
        watcher_.join();
}

void LibraryWarnings::watch()
{
    std::unique_lock<std::mutex> lock(mutex_);
    while (!wake_.wait_for(lock, kWatchInterval, [this] { return stopping_; })) {
        if (written() == 0)
            continue;
        // libmdb may be inside a call that never returns: the read ends here, as a failed
        // read ends in main, without the output.
        std::remove(output_);
        reportFailure(prefix_ + (reason_.empty() ? std::string(kDamaged) : reason_));
        ::_exit(1);
    }
}

void LibraryWarnings::reportFailure(const std::string& reason) const
{
    const std::string line = "tappolin-mdb-import: " + reason + "\n";
    const int to = ownMessages_ >= 0 ? ownMessages_ : STDERR_FILENO;
    if (::write(to, line.data(), line.size()) < 0)
        return;
}

} // namespace mdbimport
