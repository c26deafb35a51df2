#include "core/selection.h"

namespace core {

CurrentSelection& currentSelection()
{
    static CurrentSelection selection;
    return selection;
}

} // namespace core
