#pragma once

#include <QIcon>
#include <QPixmap>

// The program's own pictures, compiled into it.
namespace assets {

// The tap with running water that every window of the program carries.
QIcon programIcon();
// The main window's title artwork.
QPixmap titlePicture();
// The two halves of the glassware chart: stemware, then tumblers, mugs and beer glasses.
QPixmap glasswareStemware();
QPixmap glasswareTumblers();
// The chart of bar measures in ounces and millilitres.
QPixmap measurementsChart();

} // namespace assets
