#pragma once

class QAbstractItemView;

namespace core {

// Shows an entry's whole text as its tip when the view cuts it at its edge, and no tip when
// the entry shows in full.
void tipElidedEntries(QAbstractItemView& view);

} // namespace core
