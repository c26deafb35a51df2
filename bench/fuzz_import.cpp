// bench_fuzz_import GOOD.mdb SOURCE.sqlite SEED COUNT SECONDS: damaged copies of a good Jet
// file, each through the whole drink-list import as the program runs it, until COUNT copies
// or SECONDS have passed. Prints how many were imported, refused (by reason), how many
// imports lost rows against SOURCE, and any harm: a refusal that changed the drink
// database, a leftover, a failure that was not a reason.

#include "db/connection.h"
#include "update/drink_list_import.h"
#include "update/import_failure.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

namespace {

const QStringList kTables = {QStringLiteral("Glasses"),         QStringLiteral("DrinkCategories"),
                             QStringLiteral("Drinks"),          QStringLiteral("DrinkLookup"),
                             QStringLiteral("ToastCategories"), QStringLiteral("Toasts")};

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QMap<QString, qint64> rowCounts(const QString& path)
{
    db::Connection database;
    database.open(path);
    QMap<QString, qint64> counts;
    for (const QString& table : kTables) {
        db::Statement count =
            database.prepare(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table));
        count.step();
        counts[table] = count.value(0).asText().toLongLong();
    }
    return counts;
}

// The same damage as the reader test: bytes anywhere, a cut, or a run in a page header.
QByteArray mutant(const QByteArray& good, QRandomGenerator& random)
{
    QByteArray bytes = good;
    const int kind = random.bounded(3);
    if (kind == 0) {
        for (int flips = 1 + random.bounded(8); flips > 0; --flips)
            bytes[random.bounded(bytes.size())] = static_cast<char>(random.bounded(256));
    } else if (kind == 1) {
        bytes.truncate(2048 + random.bounded(bytes.size() - 2048));
    } else {
        const qint64 page = random.bounded(bytes.size() / 4096);
        const qint64 at = page * 4096 + random.bounded(64);
        for (int i = 0; i < 4 + random.bounded(32) && at + i < bytes.size(); ++i)
            bytes[at + i] = static_cast<char>(random.bounded(256));
    }
    return bytes;
}

// A reason without its row numbers, values and names, to group refusals by.
QString reasonKind(const QString& reason)
{
    QString kind = reason;
    kind.replace(QRegularExpression(QStringLiteral("\"[^\"]*\"")), QStringLiteral("\"…\""));
    kind.replace(QRegularExpression(QStringLiteral("'[^']*'")), QStringLiteral("'…'"));
    kind.replace(QRegularExpression(QStringLiteral("-?[0-9]+(\\.[0-9]+)?")), QStringLiteral("N"));
    return kind.left(110);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc != 6) {
        std::fprintf(stderr,
                     "usage: bench_fuzz_import GOOD.mdb SOURCE.sqlite SEED COUNT SECONDS\n");
        return 2;
    }
    const QByteArray good = fileBytes(QString::fromLocal8Bit(argv[1]));
    const QMap<QString, qint64> sourceCounts = rowCounts(QString::fromLocal8Bit(argv[2]));
    QRandomGenerator random(QByteArray(argv[3]).toUInt());
    const int count = QByteArray(argv[4]).toInt();
    const qint64 budgetMs = QByteArray(argv[5]).toLongLong() * 1000;

    QTemporaryDir program;
    QTemporaryDir work;
    const QString current = QDir(program.path()).filePath(QStringLiteral("DavirodazUravi.zuv"));
    const QString mutantPath = work.filePath(QStringLiteral("mutant.mdb"));
    // The current database: the good file imported once, then undated so any file is newer.
    QFile::copy(QString::fromLocal8Bit(argv[1]), mutantPath);
    try {
        update::importDrinkList(program.path(), mutantPath);
        db::Connection database;
        database.open(current, db::Connection::Mode::Create);
        database.execute(QStringLiteral("DELETE FROM DataInfo"));
    } catch (const update::ImportFailure& failure) {
        std::fprintf(stderr, "the good file does not import: %s\n", qPrintable(failure.reason()));
        return 1;
    }
    const QByteArray currentBytes = fileBytes(current);

    update::ImportOptions options;
    options.reader.timeLimitMs = 10'000;
    int done = 0;
    int imported = 0;
    int lostRows = 0;
    int changedOnRefusal = 0;
    int leftovers = 0;
    int otherFailures = 0;
    QMap<QString, int> refusals;
    QElapsedTimer elapsed;
    elapsed.start();
    for (; done < count && elapsed.elapsed() < budgetMs; ++done) {
        QFile file(mutantPath);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(mutant(good, random));
        file.close();
        try {
            update::importDrinkList(program.path(), mutantPath, options);
            ++imported;
            const QMap<QString, qint64> counts = rowCounts(current);
            for (const QString& table : kTables) {
                if (counts[table] < sourceCounts[table]) {
                    ++lostRows;
                    std::printf("rows lost in copy %d: %s %lld of %lld\n", done, qPrintable(table),
                                counts[table], sourceCounts[table]);
                    QFile::copy(mutantPath, work.filePath(QStringLiteral("lost-%1.mdb").arg(done)));
                    break;
                }
            }
            QFile::remove(current);
            QFile::remove(current + QStringLiteral(".bak"));
            QFile restored(current);
            restored.open(QIODevice::WriteOnly);
            restored.write(currentBytes);
        } catch (const update::ImportFailure& failure) {
            ++refusals[reasonKind(failure.reason())];
            if (fileBytes(current) != currentBytes)
                ++changedOnRefusal;
        } catch (const std::exception& failure) {
            ++otherFailures;
            std::printf("not a reason in copy %d: %s\n", done, failure.what());
        }
        if (QFile::exists(current + QStringLiteral(".new")) ||
            QFile::exists(current + QStringLiteral(".bak.new")))
            ++leftovers;
    }

    int readerCrashes = 0;
    int timeOuts = 0;
    int refused = 0;
    for (auto refusal = refusals.cbegin(); refusal != refusals.cend(); ++refusal) {
        refused += refusal.value();
        if (refusal.key().contains(QLatin1String("stopped unexpectedly")))
            readerCrashes += refusal.value();
        if (refusal.key().contains(QLatin1String("took longer than")))
            timeOuts += refusal.value();
    }
    std::printf("Fuzzing the whole import: %d damaged copies in %.0f s (seed %s)\n", done,
                static_cast<double>(elapsed.elapsed()) / 1000.0, argv[3]);
    std::printf("  imported %d (rows lost in %d), refused %d (reader crashes %d, time-outs %d)\n",
                imported, lostRows, refused, readerCrashes, timeOuts);
    std::printf("  program failures %d, changes on a refusal %d, leftovers %d\n", otherFailures,
                changedOnRefusal, leftovers);
    std::printf("  refused, by reason:\n");
    for (auto refusal = refusals.cbegin(); refusal != refusals.cend(); ++refusal)
        std::printf("  %7d  %s\n", refusal.value(), qPrintable(refusal.key()));
    return 0;
}
