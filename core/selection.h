#pragma once

#include <QString>

namespace core {

// The entry last chosen in the main window's option box. The drinks and toasts windows
// read it for their captions.
struct CurrentSelection
{
    QString sOption;
    qint32 lOptionID = 0;
};

CurrentSelection& currentSelection();

} // namespace core
