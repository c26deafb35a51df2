#pragma once

#include <QIcon>
#include <QPixmap>

// The program's own pictures, compiled into it. Each picture comes at its designed size and
// as an @2x twin: given the device pixel ratio of the window that shows it, a picture is
// loaded from the twin where the screen is that dense, with the ratio set, so that it keeps
// its designed size in the layout and is not blurred.
namespace assets {

// The tap with running water that every window of the program carries.
QIcon programIcon();
// The main window's title artwork.
QPixmap titlePicture(qreal devicePixelRatio);
// The two halves of the glassware chart: stemware, then tumblers, mugs and beer glasses.
QPixmap glasswareStemware(qreal devicePixelRatio);
QPixmap glasswareTumblers(qreal devicePixelRatio);
// The chart of bar measures in ounces and millilitres.
QPixmap measurementsChart(qreal devicePixelRatio);

} // namespace assets
