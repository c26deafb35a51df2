#include "update/jet_reader.h"

#include "update/import_failure.h"
#include "update/jet_signature.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QProgressDialog>
#include <QTimer>
#include <memory>

namespace update {

namespace {
constexpr int kProgressDelayMs = 500;
constexpr qsizetype kKeptErrorOutput = 4096;
const QString kReaderPrefix = QStringLiteral("tappolin-mdb-import: ");

// The reader's own reason, from the last line it wrote with its prefix; libmdb may have
// written warnings around it.
QString readerReason(const QByteArray& errorOutput)
{
    const QStringList lines = QString::fromUtf8(errorOutput).split(QLatin1Char('\n'));
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        if (line->startsWith(kReaderPrefix)) {
            QString reason = line->mid(kReaderPrefix.size()).trimmed();
            if (!reason.isEmpty())
                reason[0] = reason[0].toUpper();
            return reason + QLatin1Char('.');
        }
    }
    return {};
}
} // namespace

bool isJetFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return hasJetSignature(file.read(kJetSignatureEnd));
}

QString defaultReaderProgram()
{
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("tappolin-mdb-import"));
}

void readJetFile(const QString& source, const QString& output, const ReaderOptions& options)
{
    QProcess reader;
    reader.setProgram(options.program.isEmpty() ? defaultReaderProgram() : options.program);
    reader.setArguments({source, output});
    reader.setStandardOutputFile(QProcess::nullDevice());
    reader.setStandardInputFile(QProcess::nullDevice());

    QByteArray errorOutput;
    QObject::connect(&reader, &QProcess::readyReadStandardError, [&] {
        errorOutput += reader.readAllStandardError();
        if (errorOutput.size() > kKeptErrorOutput)
            errorOutput = errorOutput.right(kKeptErrorOutput);
    });

    QEventLoop loop;
    bool timedOut = false;
    bool cancelled = false;
    bool failedToStart = false;
    QObject::connect(&reader, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&reader, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            failedToStart = true;
            loop.quit();
        }
    });

    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reader.kill();
    });

    // Created only when reading takes a while, so that quick imports do not flash a window.
    std::unique_ptr<QProgressDialog> progress;
    QTimer progressDelay;
    progressDelay.setSingleShot(true);
    QObject::connect(&progressDelay, &QTimer::timeout, &loop, [&] {
        progress = std::make_unique<QProgressDialog>(
            QCoreApplication::translate("update", "Reading the new drink database..."),
            QCoreApplication::translate("update", "Cancel"), 0, 0, options.progressParent);
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(0);
        QObject::connect(progress.get(), &QProgressDialog::canceled, &loop, [&] {
            cancelled = true;
            reader.kill();
        });
        progress->show();
    });

    reader.start();
    limit.start(options.timeLimitMs);
    progressDelay.start(kProgressDelayMs);
    if (!failedToStart)
        loop.exec();
    limit.stop();
    progressDelay.stop();
    progress.reset();
    if (reader.state() != QProcess::NotRunning) {
        reader.kill();
        reader.waitForFinished();
    }
    errorOutput += reader.readAllStandardError();

    if (failedToStart)
        throw ImportFailure(
            QStringLiteral("The reader program \"%1\" could not be started: %2.")
                .arg(QDir::toNativeSeparators(reader.program()), reader.errorString()));
    if (cancelled)
        throw ImportFailure(QStringLiteral("The import was cancelled."));
    if (timedOut)
        throw ImportFailure(
            QStringLiteral("Reading the file took longer than %1 seconds; the file is probably "
                           "damaged.")
                .arg(options.timeLimitMs / 1000.0));
    if (reader.exitStatus() == QProcess::CrashExit)
        throw ImportFailure(QStringLiteral(
            "The reader stopped unexpectedly on this file; the file is probably damaged."));
    if (reader.exitCode() != 0) {
        const QString reason = readerReason(errorOutput);
        throw ImportFailure(reason.isEmpty()
                                ? QStringLiteral("The reader ended with status %1; the file is "
                                                 "probably damaged.")
                                      .arg(reader.exitCode())
                                : reason);
    }
    if (!QFile::exists(output))
        throw ImportFailure(QStringLiteral("The reader wrote nothing."));
}

} // namespace update
