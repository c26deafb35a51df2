#pragma once

#include <QString>

class QWidget;

namespace update {

// Whether the file starts like a Jet or ACE database ("Standard Jet DB" or
// "Standard ACE DB" at offset 4). False for files that cannot be read.
bool isJetFile(const QString& path);

struct ReaderOptions
{
    // The reader program; empty for tappolin-mdb-import beside the executable.
    QString program;
    // A damaged file can make the reader loop; it is stopped after this long.
    int timeLimitMs = 120'000;
    // Parent of the progress dialog that appears when reading takes over half a second.
    QWidget* progressParent = nullptr;
};

// The reader program beside the executable.
QString defaultReaderProgram();

// Copies the drink tables of the Jet file source into a new SQLite file output, in a
// separate process. Waits in an event loop, so the windows stay responsive, and shows a
// progress dialog (with Cancel) when it takes longer than half a second.
// Throws ImportFailure with the reason when the reader fails, crashes, is stopped or is
// cancelled.
void readJetFile(const QString& source, const QString& output, const ReaderOptions& options);

} // namespace update
