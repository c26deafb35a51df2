#pragma once

#include <QString>

namespace core {

// The folder the program runs from, where its drink database and glass pictures live.
// Start-up records it; until then it is the executable's folder.
QString programDirectory();
void setProgramDirectory(const QString& directory);

} // namespace core
