#pragma once

#include <QString>

// What an import leaves behind when it is killed or the disk fills up, and how it is found
// again: the files beside the drink database and the work folders of dead imports.
namespace update {

// The drink database of programDirectory as a file to replace: where it is a symbolic link,
// the file the link leads to (the update replaces that file in its own folder). Empty when
// the link leads nowhere.
QString drinkDatabaseFile(const QString& programDirectory);

// Holds the lock that marks an import running on a folder, for as long as it lives.
class FolderLock
{
public:
    explicit FolderLock(const QString& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // False when another import (in this or another process) holds the folder.
    bool isLocked() const { return locked_; }

private:
    int descriptor_ = -1;
    bool locked_ = false;
};

// Removes what interrupted imports left: "<database>.new" with its journal, "<database>.bak.new"
// and work folders of processes that no longer run (real folders of the user's, in the user's
// own place for them: never a link, never what another user made). Never the current
// database or its backup; nothing while another import runs on the folder.
void removeImportLeftovers(const QString& programDirectory);

} // namespace update
