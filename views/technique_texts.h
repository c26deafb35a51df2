#pragma once

#include <QString>

namespace views {

// The guide to mixing techniques: tab captions and texts by tab index, 0 to 6; an empty
// text for any other index.
QString techniqueCaption(int index);
QString techniqueText(int index);

} // namespace views
