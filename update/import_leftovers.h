#pragma once

#include <QString>

// What an import leaves behind when it is killed or the disk fills up, and how it is found
// again: the files beside the drink database and the work folder in the temporary folder.
namespace update {

// The drink database of programDirectory as a file to replace: where it is a symbolic link,
// the file the link leads to (the update replaces that file in its own folder). Empty when
// the link leads nowhere.
QString drinkDatabaseFile(const QString& programDirectory);

// The template for an import's work folder: it names the process, so that a later run can
// tell a dead import's folder from a running one's.
QString workFolderTemplate();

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
// and work folders of processes that no longer run. Never the current database or its
// backup; nothing while another import runs on the folder.
void removeImportLeftovers(const QString& programDirectory);

} // namespace update
