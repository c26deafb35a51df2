#pragma once

#include <QString>

namespace modMain {

// "Provider=...;Data Source=<path>;Jet OLEDB:Engine Type=5;" with the path as it is.
QString connectionString(const QString& databasePath);
// The path in a connection string. The path is not quoted, so it runs to the next known
// key: a ";" inside the path stays part of it.
QString dataSource(const QString& connectionString);

} // namespace modMain
