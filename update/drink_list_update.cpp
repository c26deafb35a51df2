#include "update/drink_list_update.h"

#include "core/app_identity.h"
#include "core/file_dialog.h"
#include "core/message_box.h"
#include "update/drink_list_import.h"
#include "update/import_failure.h"

#include <QScopedValueRollback>

namespace update {

void updateDrinkList(QWidget* parent, const QString& programDirectory)
{
    // The reader runs in an event loop; a second choice of the option meanwhile waits its turn.
    static bool running = false;
    if (running)
        return;
    const QString file = core::FileDialog::getOpenFileName(
        parent, {QStringLiteral("Open"), QStringLiteral("/"), QStringLiteral("*.mdb (*.mdb)")});
    if (file.isEmpty())
        return;

    const QScopedValueRollback busy(running, true);
    ImportOptions options;
    options.reader.progressParent = parent;
    ImportResult result = ImportResult::Imported;
    try {
        result = importDrinkList(programDirectory, file, options);
    } catch (const ImportFailure& failure) {
        core::MessageBox::show(
            {QStringLiteral("Could not import the new database.\r\n\r\n") + failure.reason(),
             QString::fromLatin1(core::kApplicationTitle), QMessageBox::Critical, QMessageBox::Ok});
        return;
    }
    if (result == ImportResult::Older) {
        core::MessageBox::show(
            {QStringLiteral("The file you selected is older than your current drink database."),
             QStringLiteral("Older file"), QMessageBox::Warning, QMessageBox::Ok});
        return;
    }
    // The option list is left as it is: the running program keeps its open connection.
    core::MessageBox::show({QStringLiteral("Import completed.  It is suggested that you restart "
                                           "the Orvane Tappolin to take full advantage of all "
                                           "the changes."),
                            QStringLiteral("Import completed"), QMessageBox::Information,
                            QMessageBox::Ok});
}

} // namespace update
