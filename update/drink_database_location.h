#pragma once

#include <QString>
#include <functional>

// Where the program's drink database lives. The one shipped beside the program is only read
// once the program is installed; a drink-list update of an installed program, or one made
// by a user who cannot write the program's folder, goes to the user's own copy, in the
// user's data folder. Start-up uses
// whichever of the two holds the later data, the user's own on a tie, so that a newer
// package beats an older import and an import beats older shipped data.
namespace update {

// "DavirodazUravi.zuv" in the user's data folder ($XDG_DATA_HOME/tappolin).
QString userDatabasePath();

// True when files can be made in the folder.
bool isWritableFolder(const QString& folder);

// True when the program in this folder was installed (the installation puts its marker
// there): the folder belongs to the package manager or the installed prefix.
bool isInstalledProgramFolder(const QString& programDirectory);

// Whether an update may replace the drink database in the program's own folder: never in an
// installed program's folder, whoever runs it, root included; in a build folder or a folder
// copied by hand, when it can be written.
bool mayWriteProgramFolder(const QString& programDirectory);

// The folder whose drink database an update replaces: the program's own where it may be
// written (programFolderWritable tells), else the user's data folder, made when missing.
// Throws ImportFailure when neither can be written.
QString updateFolder(
    const QString& programDirectory,
    const std::function<bool(const QString&)>& programFolderWritable = mayWriteProgramFolder);

struct DatabaseChoice
{
    QString path;       // the database to open; empty when there is none
    QString unreadable; // a user copy that cannot be used, left as it is
    QString reason;     // why it cannot be used
};

// The drink database to use for a program living in programDirectory.
DatabaseChoice chooseDrinkDatabase(const QString& programDirectory);

} // namespace update
