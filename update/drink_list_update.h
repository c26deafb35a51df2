#pragma once

#include "update/drink_list_import.h"

class QWidget;

// The drink-list update: the user picks a drink database file (*.mdb), and it replaces the
// program's drink database, whole or not at all.
namespace update {

// Asks for the file, then imports it on a worker thread and returns at once: the windows
// stay responsive, a progress dialog (with Cancel) appears over owner when reading takes a
// while, and a message tells the outcome. Closing owner meanwhile is safe; quitting the
// program cancels the reading and waits for the import to end, so the drink database is
// either as it was or the complete new one. The import goes into the drink database of
// programDirectory.
void updateDrinkList(QWidget* owner, const QString& programDirectory,
                     const ImportOptions& options = {});

} // namespace update
