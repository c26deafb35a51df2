// bench_import FILE.mdb: the whole drink-list import of a Jet file, as the program runs it
// (reader process, date check, new database written and checked, backup, rename), into a
// fresh program folder. Prints the seconds it took and the peak memory of the program (the
// reader's is measured on its own: a child's peak counts the program it was forked from).

#include "core/app_identity.h"
#include "db/connection.h"
#include "db/schema.h"
#include "update/drink_list_import.h"
#include "update/import_failure.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_import FILE.mdb\n");
        return 2;
    }
    QTemporaryDir program;
    {
        // The current drink database: empty, and older than any update.
        db::Connection current;
        current.open(QDir(program.path()).filePath(QString::fromLatin1(core::kDatabaseFileName)),
                     db::Connection::Mode::Create);
        current.execute(db::drinkDatabaseSchema() +
                        QStringLiteral("INSERT INTO DataInfo VALUES ('2000-01-01');"));
    }
    QElapsedTimer timer;
    timer.start();
    // Each step's share, on stderr: where the time goes.
    update::ImportOptions options;
    qint64 stepStart = 0;
    int step = 0;
    options.beforeStep = [&](update::ImportStep next) {
        const qint64 now = timer.nsecsElapsed();
        if (step > 0)
            std::fprintf(stderr, "step %d: %.3f s\n", step - 1,
                         static_cast<double>(now - stepStart) / 1e9);
        step = static_cast<int>(next) + 1;
        stepStart = now;
    };
    try {
        update::importDrinkList(program.path(), QString::fromLocal8Bit(argv[1]), options);
    } catch (const update::ImportFailure& failure) {
        std::fprintf(stderr, "import failed: %s\n", qPrintable(failure.reason()));
        return 1;
    }
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    std::fprintf(stderr, "step %d: %.3f s\n", step - 1,
                 static_cast<double>(timer.nsecsElapsed() - stepStart) / 1e9);
    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    std::printf("%.3f %ld\n", seconds, self.ru_maxrss);
    return 0;
}
