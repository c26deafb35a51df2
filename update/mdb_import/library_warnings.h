#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace mdbimport {

// libmdb reports damage it steps over (a row it cannot crack, a page of the wrong kind) only
// as a warning on stderr, and goes on without the data; on some damage it warns without end.
// Its warnings go to a memory file of a fixed size, which never grows past it, and the first
// of them fails the read: a file that reads in part would import in part. The reader checks
// after each libmdb call it makes; a thread watches the file too, for a call that never
// returns. Both fail with the reason of what was being read, so the reason never depends on
// which of them saw the warning first.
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

    // What the reader reads from now on: the reason a warning fails the read with.
    void reading(const std::string& reason);

    // Throws std::runtime_error with the reason of what is being read when libmdb has warned.
    void check() const;

    // Put before every reason while it lives, for a part of the reading whose failures the
    // reader reports with that prefix (the list of tables).
    class Prefix
    {
    public:
        Prefix(LibraryWarnings& warnings, const std::string& prefix);
        ~Prefix();
        Prefix(const Prefix&) = delete;
        Prefix& operator=(const Prefix&) = delete;

    private:
        LibraryWarnings& warnings_;
    };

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
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::string prefix_;
    std::string reason_;
    std::thread watcher_;
};

} // namespace mdbimport
