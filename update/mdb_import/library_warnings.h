#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace mdbimport {

// libmdb reports damage it steps over (a row it cannot crack, a page of the wrong kind) only
// as a warning on stderr, and goes on without the data; on some damage it warns without end.
// Its warnings go to a memory file of a fixed size, which never grows past it, and the first
// of them fails the read: a file that reads in part would import in part. A thread watches
// the file, so that the read stops at that first warning even when libmdb never returns.
class LibraryWarnings
{
public:
    // output is the reader's output file, removed when a warning stops the read.
    explicit LibraryWarnings(const char* output);
    ~LibraryWarnings();
    LibraryWarnings(const LibraryWarnings&) = delete;
    LibraryWarnings& operator=(const LibraryWarnings&) = delete;

    // False when the warnings cannot be told apart: then no damage could be seen.
    bool catching() const { return catching_; }

    // Whether libmdb warned since the last call.
    bool any();

    // The reason a warning from now on stops the read with: what the reader is reading.
    void setReason(const std::string& reason);

    // From here on a warning no longer stops the read: the reader is done with libmdb.
    void stopWatching();

    // "tappolin-mdb-import: REASON" on the program's own stderr.
    void reportFailure(const std::string& reason) const;

private:
    long written() const;
    void watch();

    const char* output_;
    int ownMessages_ = -1;
    int caught_ = -1;
    bool catching_ = false;
    long seen_ = 0;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::string reason_;
    std::thread watcher_;
};

} // namespace mdbimport
