// bench_fuzz_import SEED COUNT SECONDS [--keep FOLDER] GOOD.mdb...: damaged copies of good
// Jet files, each through the whole drink-list import as the program runs it, until COUNT
// copies or SECONDS have passed; each copy is of one of the good files in turn. Prints how
// many were imported and refused (by reason), and any harm: an import that lost rows or values
// against the good file's own import, a refusal that changed the drink database, anything left
// behind (files beside the database, work folders, temporary files), a failure that was not a
// reason.
// Prints the counts so far every 1000 copies, so that a run stopped early still tells. With
// --keep, a copy whose import lost data is kept in FOLDER, to look into.

#include "core/app_identity.h"
#include "db/connection.h"
#include "tools/jetwriter/import_harm.h"
#include "tools/jetwriter/jet_damage.h"
#include "update/drink_list_import.h"
#include "update/import_failure.h"
#include "update/work_folder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kProgressEvery = 1000;
constexpr qint64 kSlowMs = 2000;
constexpr int kShownLosses = 50; // the first ones, to look into; after them only counted

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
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

struct Seed
{
    QString name;
    QByteArray bytes;
    importharm::Contents imported; // what the good file imports as
    int copies = 0;
    int refused = 0;
};

struct Counts
{
    int done = 0;
    int imported = 0;
    int older = 0; // dated before the current database, which is undated: never expected
    int lostRows = 0;
    int lostValues = 0;
    long long valuesLost = 0;
    int changedValues = 0;
    int changedOnRefusal = 0;
    int leftovers = 0;
    int otherFailures = 0;
    int slow = 0;
    qint64 slowestMs = 0;
    QMap<QString, int> refusals;

    int refused() const
    {
        int all = 0;
        for (const int count : refusals)
            all += count;
        return all;
    }
    int matching(const char* words) const
    {
        int all = 0;
        for (auto refusal = refusals.cbegin(); refusal != refusals.cend(); ++refusal)
            if (refusal.key().contains(QLatin1String(words)))
                all += refusal.value();
        return all;
    }
    void print(const char* heading, qint64 elapsedMs) const
    {
        std::printf("%s: %d damaged copies in %.0f s\n", heading, done,
                    static_cast<double>(elapsedMs) / 1000.0);
        std::printf("  imported %d (rows lost in %d, values lost in %d (%lld values), values "
                    "changed in %d), older %d, refused %d (reader crashes %d, time-outs %d)\n",
                    imported, lostRows, lostValues, valuesLost, changedValues, older, refused(),
                    matching("stopped unexpectedly"), matching("took longer than"));
        std::printf("  program failures %d, changes on a refusal %d, copies that left something "
                    "behind %d, copies over %lld s %d (slowest %.1f s)\n",
                    otherFailures, changedOnRefusal, leftovers, kSlowMs / 1000, slow,
                    static_cast<double>(slowestMs) / 1000.0);
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    int firstGood = 4;
    QString keep;
    if (argc > 5 && QByteArray(argv[4]) == "--keep") {
        keep = QString::fromLocal8Bit(argv[5]);
        firstGood = 6;
    }
    if (argc <= firstGood) {
        std::fprintf(stderr,
                     "usage: bench_fuzz_import SEED COUNT SECONDS [--keep FOLDER] GOOD.mdb...\n");
        return 2;
    }
    QRandomGenerator random(QByteArray(argv[1]).toUInt());
    const int count = QByteArray(argv[2]).toInt();
    const qint64 budgetMs = QByteArray(argv[3]).toLongLong() * 1000;

    QTemporaryDir program;
    QTemporaryDir work;
    const QString current =
        QDir(program.path()).filePath(QString::fromLatin1(core::kDatabaseFileName));
    const QString mutantPath = work.filePath(QStringLiteral("mutant.mdb"));
    std::vector<Seed> seeds;
    for (int arg = firstGood; arg < argc; ++arg) {
        Seed seed;
        seed.name = QFileInfo(QString::fromLocal8Bit(argv[arg])).fileName();
        seed.bytes = fileBytes(QString::fromLocal8Bit(argv[arg]));
        try {
            writeFile(mutantPath, seed.bytes);
            update::importDrinkList(program.path(), mutantPath);
            seed.imported = importharm::drinkTables(current);
        } catch (const update::ImportFailure& failure) {
            std::fprintf(stderr, "%s does not import: %s\n", argv[arg],
                         qPrintable(failure.reason()));
            return 1;
        }
        QFile::remove(current);
        QFile::remove(current + QStringLiteral(".bak"));
        seeds.push_back(std::move(seed));
    }
    // The current database: the first good file imported, then undated so any file is newer.
    writeFile(mutantPath, seeds.front().bytes);
    update::importDrinkList(program.path(), mutantPath);
    QFile::remove(current + QStringLiteral(".bak"));
    {
        db::Connection database;
        database.open(current, db::Connection::Mode::Create);
        database.execute(QStringLiteral("DELETE FROM DataInfo"));
    }
    const QByteArray currentBytes = fileBytes(current);
    const importharm::Leftovers leftovers(
        {program.path(), update::workFolderPlace(), QDir::tempPath()});

    update::ImportOptions options;
    options.reader.timeLimitMs = 10'000;
    Counts counts;
    QElapsedTimer elapsed;
    elapsed.start();
    for (; counts.done < count && elapsed.elapsed() < budgetMs; ++counts.done) {
        if (counts.done > 0 && counts.done % kProgressEvery == 0)
            counts.print("progress", elapsed.elapsed());
        Seed& seed = seeds[static_cast<std::size_t>(counts.done) % seeds.size()];
        ++seed.copies;
        writeFile(mutantPath, jetdamage::damagedCopy(seed.bytes, random));
        QElapsedTimer importing;
        importing.start();
        try {
            if (update::importDrinkList(program.path(), mutantPath, options) ==
                update::ImportResult::Older) {
                ++counts.older;
                if (fileBytes(current) != currentBytes)
                    ++counts.changedOnRefusal;
            } else {
                ++counts.imported;
                const importharm::Losses losses =
                    importharm::compare(seed.imported, importharm::drinkTables(current));
                counts.lostRows += losses.rows > 0 ? 1 : 0;
                counts.lostValues += losses.values > 0 ? 1 : 0;
                counts.valuesLost += losses.values;
                counts.changedValues += losses.changed > 0 ? 1 : 0;
                if (losses.lostAny() && counts.lostRows + counts.lostValues <= kShownLosses)
                    std::printf("lost in copy %d of %s: %d rows, %d values; first at %s\n",
                                counts.done, qPrintable(seed.name), losses.rows, losses.values,
                                qPrintable(losses.first));
                if (losses.lostAny() && !keep.isEmpty())
                    QFile::copy(mutantPath, QDir(keep).filePath(
                                                QStringLiteral("lost-%1.mdb").arg(counts.done)));
                QFile::remove(current);
                QFile::remove(current + QStringLiteral(".bak"));
                writeFile(current, currentBytes);
            }
        } catch (const update::ImportFailure& failure) {
            ++counts.refusals[reasonKind(failure.reason())];
            ++seed.refused;
            if (fileBytes(current) != currentBytes)
                ++counts.changedOnRefusal;
        } catch (const std::exception& failure) {
            ++counts.otherFailures;
            std::printf("not a reason in copy %d of %s: %s\n", counts.done, qPrintable(seed.name),
                        failure.what());
        }
        const qint64 tookMs = importing.elapsed();
        counts.slowestMs = std::max(counts.slowestMs, tookMs);
        if (tookMs > kSlowMs)
            ++counts.slow;
        const QStringList left = leftovers.found();
        if (!left.isEmpty()) {
            ++counts.leftovers;
            std::printf("left behind by copy %d of %s: %s\n", counts.done, qPrintable(seed.name),
                        qPrintable(left.join(QStringLiteral(", "))));
            // Cleared, so that the next copy is judged on its own.
            for (const QString& path : left)
                if (!QFile::remove(path))
                    QDir(path).removeRecursively();
        }
    }

    counts.print(
        qPrintable(
            QStringLiteral("Fuzzing the whole import (seed %1)").arg(QString::fromLatin1(argv[1]))),
        elapsed.elapsed());
    std::printf("  by good file:\n");
    for (const Seed& seed : seeds)
        std::printf("  %7d copies, %7d refused  %s\n", seed.copies, seed.refused,
                    qPrintable(seed.name));
    std::printf("  refused, by reason:\n");
    for (auto refusal = counts.refusals.cbegin(); refusal != counts.refusals.cend(); ++refusal)
        std::printf("  %7d  %s\n", refusal.value(), qPrintable(refusal.key()));
    return 0;
}
