#include "app/start_up.h"

#include "app/connection_string.h"
#include "app/main_window.h"
#include "core/app_identity.h"
#include "core/file_system.h"
#include "core/message_box.h"
#include "core/program_directory.h"
#include "db/query_runner.h"
#include "update/drink_database_file.h"
#include "update/import_leftovers.h"

#include <QCoreApplication>
#include <QDir>

namespace modMain {

void OpenDatabase(const QString& connectionString)
{
    modADODB::cnDrinks = std::make_unique<db::Connection>();
    update::openDrinkDatabase(*modADODB::cnDrinks, dataSource(connectionString));
}

void startUp(const QString& programDirectory)
{
    QCoreApplication::processEvents();
    core::setProgramDirectory(programDirectory);
    update::removeImportLeftovers(programDirectory);
    const core::FileSystem& files = core::FileSystem::instance();
    const QString databasePath =
        files.BuildPath(programDirectory, QString::fromLatin1(kDatabaseFileName));
    const QString connection = connectionString(databasePath);
    if (files.FileExists(databasePath)) {
        try {
            OpenDatabase(connection);
        } catch (const core::RuntimeError& failure) {
            // The program then goes on as without a database: the reference windows work.
            core::MessageBox::show(
                {QStringLiteral("The drink database \"%1\" could not be opened.\r\n\r\n%2")
                     .arg(QDir::toNativeSeparators(databasePath), failure.description()),
                 QString::fromLatin1(core::kApplicationTitle), QMessageBox::Warning,
                 QMessageBox::Ok});
        }
    }
    app::frmMain().show();
}

void Main()
{
    startUp(QCoreApplication::applicationDirPath());
}

} // namespace modMain
