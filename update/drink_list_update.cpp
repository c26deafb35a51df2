#include "update/drink_list_update.h"

#include "core/app_identity.h"
#include "core/file_dialog.h"
#include "core/message_box.h"
#include "update/drink_database_location.h"
#include "update/import_failure.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <memory>

namespace update {

namespace {

constexpr int kProgressDelayMs = 500;

struct Outcome
{
    ImportResult result = ImportResult::Imported;
    QString failure; // the reason, when the import failed
};

void showOutcome(const Outcome& outcome)
{
    if (!outcome.failure.isEmpty()) {
        core::MessageBox::show(
            {QStringLiteral("Could not import the new database.\r\n\r\n") + outcome.failure,
             QString::fromLatin1(core::kApplicationTitle), QMessageBox::Critical, QMessageBox::Ok});
    } else if (outcome.result == ImportResult::Older) {
        core::MessageBox::show(
            {QStringLiteral("The file you selected is older than your current drink database."),
             QStringLiteral("Older file"), QMessageBox::Warning, QMessageBox::Ok});
    } else {
        // The option list is left as it is: the running program keeps its open connection.
        core::MessageBox::show(
            {QStringLiteral("Import completed.  It is suggested that you restart the Orvane "
                            "Tappolin to take full advantage of all the changes."),
             QStringLiteral("Import completed"), QMessageBox::Information, QMessageBox::Ok});
    }
}

// One import under way: the worker running it, the progress dialog over its owner while it
// reads, and the message at the end. It deletes itself when done, or goes with the
// application when that quits first.
class ImportRun : public QObject
{
public:
    // Owned by the application, not by the window it serves, which may close first.
    ImportRun(QWidget* owner, const QString& programDirectory, const QString& file,
              ImportOptions options)
        : QObject(QCoreApplication::instance()), owner_(owner)
    {
        options.reader.keepReading = [this] { return !cancelled_.load(); };
        worker_.reset(QThread::create([this, programDirectory, file, options] {
            try {
                // Into the program's folder, or the user's own when that cannot be written;
                // either way the file must be newer than the database in use.
                ImportOptions into = options;
                into.databaseInUse = chooseDrinkDatabase(programDirectory).path;
                outcome_.result = importDrinkList(updateFolder(programDirectory), file, into);
            } catch (const ImportFailure& failure) {
                outcome_.failure = failure.reason();
            }
        }));
        connect(worker_.get(), &QThread::finished, this, &ImportRun::finish);
        worker_->start();
        // Created only when reading takes a while, so that quick imports do not flash a window.
        QTimer::singleShot(kProgressDelayMs, this, &ImportRun::showProgress);
        connect(qApp, &QCoreApplication::aboutToQuit, this, &ImportRun::endWithTheProgram);
    }

private:
    void showProgress()
    {
        if (worker_->isFinished())
            return;
        // The owner may have been closed meanwhile; the dialog then stands alone.
        progress_ = new QProgressDialog(
            QCoreApplication::translate("update", "Reading the new drink database..."),
            QCoreApplication::translate("update", "Cancel"), 0, 0, owner_.data());
        progress_->setAttribute(Qt::WA_DeleteOnClose);
        progress_->setWindowModality(Qt::WindowModal);
        progress_->setMinimumDuration(0);
        connect(progress_, &QProgressDialog::canceled, this, [this] { cancelled_ = true; });
        progress_->show();
    }

    void closeProgress()
    {
        if (progress_) {
            progress_->disconnect(this);
            progress_->close();
        }
    }

    void finish()
    {
        closeProgress();
        showOutcome(outcome_);
        deleteLater();
    }

    // The program is quitting: reading stops, and what is past reading runs to its end.
    void endWithTheProgram()
    {
        cancelled_ = true;
        worker_->disconnect(this);
        worker_->wait();
        closeProgress();
    }

    QPointer<QWidget> owner_;
    QPointer<QProgressDialog> progress_;
    std::atomic_bool cancelled_ = false;
    Outcome outcome_; // written by the worker, read once it has finished
    std::unique_ptr<QThread> worker_;
};

} // namespace

void updateDrinkList(QWidget* owner, const QString& programDirectory, const ImportOptions& options)
{
    // From the user's home folder, the top of the user's own files.
    const QString file = core::FileDialog::getOpenFileName(
        owner, {QStringLiteral("Open"), QDir::homePath(), QStringLiteral("*.mdb (*.mdb)")});
    if (file.isEmpty())
        return;
    // A second import started meanwhile is refused by the first one's lock on the folder.
    new ImportRun(owner, programDirectory, file, options);
}

} // namespace update
