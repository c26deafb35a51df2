#include "update/mdb_import/library_warnings.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace mdbimport {

LibraryWarnings::LibraryWarnings()
{
    ownMessages_ = ::dup(STDERR_FILENO);
    std::FILE* caught = std::tmpfile();
    catching_ =
        ownMessages_ >= 0 && caught != nullptr && ::dup2(::fileno(caught), STDERR_FILENO) >= 0;
}

bool LibraryWarnings::any()
{
    struct stat status
    {
    };
    const off_t size = ::fstat(STDERR_FILENO, &status) == 0 ? status.st_size : 0;
    const bool grown = size > seen_;
    seen_ = size;
    return grown;
}

void LibraryWarnings::reportFailure(const std::string& reason) const
{
    const std::string line = "tappolin-mdb-import: " + reason + "\n";
    const int to = ownMessages_ >= 0 ? ownMessages_ : STDERR_FILENO;
    if (::write(to, line.data(), line.size()) < 0)
        return;
}

} // namespace mdbimport
