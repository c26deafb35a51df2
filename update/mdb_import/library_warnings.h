#pragma once

#include <string>
#include <sys/types.h>

namespace mdbimport {

// libmdb reports damage it steps over (a row it cannot crack, a page of the wrong kind) only
// as a warning on stderr, and goes on without the data. Those warnings go to a file of their
// own, and any of them fails the read: a file that reads in part would import in part.
class LibraryWarnings
{
public:
    LibraryWarnings();

    // False when the warnings cannot be told apart: then no damage could be seen.
    bool catching() const { return catching_; }

    // Whether libmdb wrote anything since the last call.
    bool any();

    // "tappolin-mdb-import: REASON" on the program's own stderr.
    void reportFailure(const std::string& reason) const;

private:
    int ownMessages_ = -1;
    bool catching_ = false;
    off_t seen_ = 0;
};

} // namespace mdbimport
