#include "update/jet_reader.h"

#include "update/import_failure.h"
#include "update/jet_signature.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace update {

namespace {
constexpr int kPollMs = 50;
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
    // The reader ends with the program, even when the program is killed.
    const pid_t parent = ::getpid();
    reader.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) // the program ended before the line above
            ::_exit(1);
    });

    reader.start();
    const bool failedToStart = !reader.waitForStarted();
    bool timedOut = false;
    bool cancelled = false;
    QElapsedTimer running;
    running.start();
    while (!failedToStart && !reader.waitForFinished(kPollMs)) {
        if (reader.state() == QProcess::NotRunning)
            break;
        timedOut = running.elapsed() > options.timeLimitMs;
        cancelled = options.keepReading && !options.keepReading();
        if (timedOut || cancelled) {
            reader.kill();
            reader.waitForFinished();
            break;
        }
    }
    const QByteArray errorOutput = reader.readAllStandardError().right(kKeptErrorOutput);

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
