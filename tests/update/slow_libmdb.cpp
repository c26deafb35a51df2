// Loaded into the reader through LD_PRELOAD, in place of libmdb's mdb_read_table: it warns, and
// returns only after the reader's watcher has had many chances to see the warning. Whichever of
// the two sees it first, the reader must fail with the reason of what it was reading.
#include <cstdio>
#include <unistd.h>

extern "C" void* mdb_read_table(void* /*entry*/)
{
    std::fputs("stand-in for libmdb: a warning about a table definition it cannot read\n", stderr);
    ::usleep(300 * 1000);
    return nullptr;
}
