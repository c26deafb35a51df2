#pragma once

class QWidget;

// The drink-list update: the user picks a drink database file (*.mdb), and it replaces the
// program's drink database, whole or not at all.
namespace update {

void UpdateDrinkList(QWidget* parent);

} // namespace update
