#pragma once

#include "update/jet_reader.h"

#include <QString>

namespace db {
class Connection;
}

namespace update {

// Opens a Jet drink database (a user's from an earlier version) on connection: the reader
// process copies its tables out, they get the same checks as an update file, and they are
// loaded into an in-memory SQLite database with the program's schema, read-only.
// Throws ImportFailure (or core::RuntimeError) with the reason.
void openJetDatabase(db::Connection& connection, const QString& path,
                     const ReaderOptions& reader = {});

} // namespace update
