#include "app/start_up.h"

#include "app/windows.h"
#include "core/app_identity.h"
#include "core/message_box.h"
#include "core/runtime_error.h"
#include "core/text.h"
#include "db/connection.h"
#include "db/schema.h"
#include "update/drink_database_file.h"
#include "update/import_leftovers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace app {

void openDrinkDatabase(db::Connection& connection, const QString& path)
{
    update::openDrinkDatabase(connection, path);
    db::provideOtherNames(connection);
}

void startUp(const QString& programDirectory, db::Connection& drinks)
{
    QCoreApplication::processEvents();
    update::removeImportLeftovers(programDirectory);
    const QString databasePath =
        QDir(programDirectory).filePath(QString::fromLatin1(core::kDatabaseFileName));
    if (QFileInfo(databasePath).isFile()) {
        try {
            openDrinkDatabase(drinks, databasePath);
        } catch (const core::RuntimeError& failure) {
            // The program then goes on as without a database: the reference windows work.
            const QString blankLine = QString(core::kLineBreak) + core::kLineBreak;
            core::MessageBox::show(
                {QStringLiteral("The drink database \"%1\" could not be opened.%2%3")
                     .arg(QDir::toNativeSeparators(databasePath), blankLine, failure.description()),
                 QString::fromLatin1(core::kApplicationTitle), QMessageBox::Warning,
                 QMessageBox::Ok});
        }
    }
    windows().main.show(drinks, programDirectory);
}

} // namespace app
