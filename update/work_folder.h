#pragma once

#include <QString>
#include <QTemporaryDir>
#include <optional>

// An import's scratch folder, made in a place that belongs to the user alone
// ($XDG_CACHE_HOME/tappolin/import, mode 0700), never in the shared temporary folder: the
// clean-up of dead imports' folders must only ever meet folders this program made.
namespace update {

// The user's private place for work folders. Empty when it cannot be made, or when what is
// there is a link or belongs to another user.
QString workFolderPlace();

// The name of a work folder tells the process that made it ("<pid>-XXXXXX"), so that a later
// run can tell a dead import's folder from a running one's.
qint64 workFolderProcess(const QString& name);

// A work folder of this process, removed with everything in it when the object goes.
class WorkFolder
{
public:
    WorkFolder();

    bool isValid() const { return folder_ && folder_->isValid(); }
    QString errorString() const;
    QString filePath(const QString& name) const;

private:
    std::optional<QTemporaryDir> folder_;
};

} // namespace update
