// Loaded into the reader through LD_PRELOAD, in place of libmdb's mdb_fetch_row: it warns, then
// never returns, as libmdb did on hostile files (a property chain that loops, a record of no
// length). The reader must stop at that first warning.
#include <cstdio>
#include <unistd.h>

extern "C" int mdb_fetch_row(void* /*table*/)
{
    std::fputs("stand-in for libmdb: a warning about damage it steps over\n", stderr);
    for (;;)
        ::pause();
}
