#include "app/windows.h"

namespace app {

Windows& windows()
{
    static Windows registry;
    return registry;
}

} // namespace app
