#pragma once

#include <QString>

namespace views {

// The licence agreement as the About window shows it: the repository's LICENSE without its
// copyright line, each heading and paragraph on a line of its own, an empty line between
// them (CR LF, as in the drink database's texts), nothing after the last.
QString licenseText();

} // namespace views
