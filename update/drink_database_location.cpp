#include "update/drink_database_location.h"

#include "core/app_identity.h"
#include "core/runtime_error.h"
#include "db/connection.h"
#include "update/drink_database_file.h"
#include "update/drink_list_import.h"
#include "update/import_failure.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <unistd.h>

namespace update {

QString userDatabasePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QString::fromLatin1(core::kDatabaseFileName));
}

bool isWritableFolder(const QString& folder)
{
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

bool isInstalledProgramFolder(const QString& programDirectory)
{
    // Any entry of that name counts, so that nothing at all is written beside it.
    return QFileInfo::exists(
        QDir(programDirectory).filePath(QString::fromLatin1(core::kInstalledMarkerFileName)));
}

bool mayWriteProgramFolder(const QString& programDirectory)
{
    return !isInstalledProgramFolder(programDirectory) && isWritableFolder(programDirectory);
}

QString updateFolder(const QString& programDirectory,
                     const std::function<bool(const QString&)>& programFolderWritable)
{
    if (programFolderWritable(programDirectory))
        return programDirectory;
    QString own = QFileInfo(userDatabasePath()).absolutePath();
    if (!QDir().mkpath(own) || !isWritableFolder(own))
        throw ImportFailure(
            QStringLiteral("Neither the program folder \"%1\" nor your own data "
                           "folder \"%2\" can be written.")
                .arg(QDir::toNativeSeparators(programDirectory), QDir::toNativeSeparators(own)));
    return own;
}

DatabaseChoice chooseDrinkDatabase(const QString& programDirectory)
{
    const QString shipped =
        QDir(programDirectory).filePath(QString::fromLatin1(core::kDatabaseFileName));
    const QString own = userDatabasePath();
    DatabaseChoice choice;
    choice.path = QFileInfo(shipped).isFile() ? shipped : QString();
    if (!QFileInfo(own).isFile() || QFileInfo(own) == QFileInfo(shipped))
        return choice;
    try {
        // Checked as start-up checks every drink database before it is used.
        db::Connection check;
        openDrinkDatabase(check, own);
        // A copy with nothing to show never stands in for the shipped one, however late.
        for (const auto& [table, what] :
             {std::pair{"Drinks", "drinks"}, std::pair{"DrinkCategories", "drink categories"}}) {
            if (!check.prepare(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(QLatin1String(table)))
                     .step())
                throw core::RuntimeError::unreadableDatabase(
                    QStringLiteral("It holds no %1.").arg(QLatin1String(what)));
        }
    } catch (const core::RuntimeError& failure) {
        choice.unreadable = own;
        choice.reason = failure.description();
        return choice;
    }
    // An undated database counts as older than any, so a tie of two undated ones goes to
    // the user's own as well.
    const QDateTime ownDate = drinkDatabaseDate(own);
    const QDateTime shippedDate = choice.path.isEmpty() ? QDateTime() : drinkDatabaseDate(shipped);
    if (choice.path.isEmpty() || !shippedDate.isValid() ||
        (ownDate.isValid() && ownDate >= shippedDate))
        choice.path = own;
    return choice;
}

} // namespace update
