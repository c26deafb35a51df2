#include "app/start_up.h"

#include "app/windows.h"
#include "core/app_identity.h"
#include "core/message_box.h"
#include "core/runtime_error.h"
#include "core/text.h"
#include "db/connection.h"
#include "db/schema.h"
#include "update/jet_database.h"
#include "update/jet_reader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace app {

void openDrinkDatabase(db::Connection& connection, const QString& path)
{
    // A drink database from an earlier version may be a Jet file: it is read, in a process
    // of its own, into memory, and used read-only.
    if (update::isJetFile(path))
        update::openJetDatabase(connection, path);
    else
        connection.open(path);
    db::provideOtherNames(connection);
}

void startUp(const QString& programDirectory, db::Connection& drinks)
{
    QCoreApplication::processEvents();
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
