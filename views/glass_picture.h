#pragma once

#include <QPixmap>
#include <QString>

namespace views {

// Loads a glass picture. The name comes from the database, which a drink-list update may
// have brought in from anywhere, so a name that leads outside the folder is refused.
// At a device pixel ratio above 1 the picture's @2x twin is loaded where there is one, with
// its ratio set, so that it lays out at the designed size.
// Throws core::RuntimeError when the picture cannot be loaded.
QPixmap loadGlassPicture(const QString& programDirectory, const QString& imgLoc,
                         qreal devicePixelRatio);

} // namespace views
