#pragma once

#include <QIcon>

class QAbstractItemView;

// The marks a drink list puts before a drink's name: a star for a favourite, a pen for a
// drink of the user's own. Drawn, so that they are sharp at any scale, each time they are
// asked for: a window keeps the ones it shows, so that no picture outlives the application.
namespace views {

QIcon favouriteMark();
// The star's outline: not a favourite yet.
QIcon hollowFavouriteMark();
QIcon ownDrinkMark();

// Marks in the list fit the rows that the names alone make.
void fitMarksToRows(QAbstractItemView& list);

} // namespace views
