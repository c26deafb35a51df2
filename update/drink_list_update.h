#pragma once

#include <QString>

class QWidget;

// The drink-list update: the user picks a drink database file (*.mdb), and it replaces the
// program's drink database, whole or not at all.
namespace update {

// Imports into the drink database of programDirectory.
void updateDrinkList(QWidget* parent, const QString& programDirectory);

} // namespace update
