#pragma once

#include <QString>
#include <functional>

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
    // Asked about every 50 ms while the reader runs, on the thread that reads: false cancels
    // the read. Whoever shows progress does it from here.
    std::function<bool()> keepReading;
};

// The reader program beside the executable.
QString defaultReaderProgram();

// Writes the drink tables of the Jet file source into a new drink database at output (the
// tables of db/drink_schema.h, the toast tables only when the file has them), every value
// checked, in a separate process, and waits for it: run it off the GUI thread where the
// windows must stay responsive. Throws ImportFailure with the reason when the reader fails
// or refuses the file, crashes, is stopped or is cancelled.
void readJetFile(const QString& source, const QString& output, const ReaderOptions& options);

} // namespace update
