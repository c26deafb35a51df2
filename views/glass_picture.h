#pragma once

#include <QPixmap>
#include <QString>

namespace views {

// Loads a glass picture. The name comes from the database, which a drink-list update may
// have brought in from anywhere, so a name that leads outside the folder is refused.
// Throws core::RuntimeError when the picture cannot be loaded.
QPixmap loadGlassPicture(const QString& programDirectory, const QString& imgLoc);

} // namespace views
