// bench_fuzz_import GOOD.mdb SOURCE.sqlite SEED COUNT SECONDS: damaged copies of a good Jet
// file, each through the whole drink-list import as the program runs it, until COUNT copies
// or SECONDS have passed. Prints how many were imported, refused (by reason), how many
// imports lost rows against SOURCE, and any harm: a refusal that changed the drink
// database, a leftover, a failure that was not a reason.

#include "core/app_identity.h"
#include "db/connection.h"
#include "tools/jetwriter/jet_damage.h"
#include "update/drink_list_import.h"
#include "update/drink_rules.h"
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

// The tables every drink database holds, whose rows an import must not lose.
const QStringList kTables = [] {
    QStringList tables;
    for (const update::rules::TableRule& table : update::rules::kTables)
        if (table.presence != update::rules::Presence::Optional)
            tables << QString::fromLatin1(table.name);
    return tables;
}();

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
    const QString current =
        QDir(program.path()).filePath(QString::fromLatin1(core::kDatabaseFileName));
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
        file.write(jetdamage::damagedCopy(good, random));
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
