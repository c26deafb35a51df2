#pragma once

#include <glib.h> // before mdbtools.h, which includes it inside extern "C"

#include <mdbtools.h>

namespace mdbimport {

class LibraryWarnings;

// Fills mdb->catalog with the tables of the file, as mdb_read_catalog(mdb, MDB_TABLE) would,
// from the catalog table (MSysObjects) read through JetTable with every bound checked.
// libmdb's own read also parses each table's property data (LvProp) and follows it without
// bounds: a property chain that loops holds it until it runs out of memory, a property record
// of no length makes it spin or warn without end. The import uses no properties; their
// chains are only followed here with the checks of any long value, so that damage there
// still refuses the file. Throws std::runtime_error with a reason about the file.
void readCatalog(MdbHandle* mdb, LibraryWarnings& warnings);

} // namespace mdbimport
