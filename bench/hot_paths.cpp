// The program's hot paths over a generated database of 100,000 drinks, each beside a
// reference, printed as medians and ratios.

#include "app/main_window.h"
#include "app/start_up.h"
#include "app/windows.h"
#include "core/app_identity.h"
#include "core/message_box.h"
#include "db/connection.h"
#include "db/drink_queries.h"
#include "generated_database.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kRuns = 7;

// Median wall time of a few runs, in milliseconds; `prepare` runs untimed before each.
double medianMs(const std::function<void()>& work, const std::function<void()>& prepare = {})
{
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void report(const char* name, double measured, const char* reference, double referenceMs,
            const char* goal)
{
    std::printf("%-58s %9.2f ms\n%-58s %9.2f ms\n%-58s %9.2f   (goal: %s)\n\n", name, measured,
                reference, referenceMs, "ratio", measured / referenceMs, goal);
}

void closeWindows()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() != QLatin1String("frmMain"))
            window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int walkedRows = 0;

void quickFindThroughTheRunner(const db::Connection& drinks)
{
    db::Recordset found = db::runQuery(drinks, db::queries::drinksNamed(QStringLiteral("fizz")));
    walkedRows = 0;
    for (found.moveFirst(); !found.atEnd(); found.moveNext()) {
        found.field(QStringLiteral("Name")).asText();
        found.field(QStringLiteral("ID")).asInt32();
        ++walkedRows;
    }
}

void quickFindThroughRawSqlite(sqlite3* database)
{
    sqlite3_stmt* statement = nullptr;
    // The same statement as the program's, with SQLite's own LIKE.
    sqlite3_prepare_v2(database,
                       "SELECT * FROM Drinks WHERE Name LIKE '%fizz%' OR ID IN "
                       "(SELECT DrinkID FROM OtherNames WHERE Name LIKE '%fizz%')",
                       -1, &statement, nullptr);
    walkedRows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        sqlite3_column_text(statement, 1);
        sqlite3_column_int(statement, 0);
        ++walkedRows;
    }
    sqlite3_finalize(statement);
}

void ingredientFindThroughTheRunner(const db::Connection& drinks)
{
    db::Recordset found =
        db::runQuery(drinks, db::queries::drinksWithIngredients(QStringLiteral("gin, lime juice")));
    walkedRows = 0;
    for (found.moveFirst(); !found.atEnd(); found.moveNext()) {
        found.field(QStringLiteral("Name")).asText();
        found.field(QStringLiteral("ID")).asInt32();
        ++walkedRows;
    }
}

void ingredientFindThroughRawSqlite(sqlite3* database)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(database,
                       "SELECT * FROM Drinks WHERE Name LIKE '%%' AND Ingredients LIKE '%gin%' "
                       "AND Ingredients LIKE '%lime juice%'",
                       -1, &statement, nullptr);
    walkedRows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        sqlite3_column_text(statement, 1);
        sqlite3_column_int(statement, 0);
        ++walkedRows;
    }
    sqlite3_finalize(statement);
}

void choose(app::MainWindow& main, const QString& option)
{
    auto* options = main.findChild<QComboBox*>(QStringLiteral("cmbOptions"));
    options->setCurrentIndex(options->findText(option));
    emit options->activated(options->currentIndex());
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    core::MessageBox::setHandler([](const core::Message& message) {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(message.prompt));
        return QMessageBox::Ok;
    });
    QTemporaryDir folder;
    const QString database =
        QDir(folder.path()).filePath(QString::fromLatin1(core::kDatabaseFileName));
    bench::writeGeneratedDatabase(database, 100000, {1000, 10000});
    db::Connection drinks;
    app::startUp(folder.path(), drinks);
    app::MainWindow& main = *app::windows().main.window();

    // Quick find: the runner and the recordset walk, beside raw SQLite with its own LIKE.
    const double runner = medianMs([&drinks] { quickFindThroughTheRunner(drinks); });
    const int runnerRows = walkedRows;
    sqlite3* raw = nullptr;
    sqlite3_open_v2(database.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const double rawMs = medianMs([raw] { quickFindThroughRawSqlite(raw); });
    sqlite3_close(raw);
    std::printf("Quick find over 100,000 drinks (%d and %d rows found)\n", runnerRows, walkedRows);
    report("  RunQuery + walk, Unicode LIKE", runner, "  raw sqlite3_step, built-in LIKE", rawMs,
           "at most 2");

    // Ingredient find: two words, each a LIKE over the ingredients.
    const double ingredientRunner = medianMs([&drinks] { ingredientFindThroughTheRunner(drinks); });
    const int ingredientRows = walkedRows;
    sqlite3_open_v2(database.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const double ingredientRaw = medianMs([raw] { ingredientFindThroughRawSqlite(raw); });
    sqlite3_close(raw);
    std::printf("Ingredient find over 100,000 drinks (%d and %d rows found)\n", ingredientRows,
                walkedRows);
    report("  RunQuery + walk, Unicode LIKE", ingredientRunner, "  raw sqlite3_step, built-in LIKE",
           ingredientRaw, "at most 2");

    // Go on a name search until the drinks list is filled, beside one addItems call.
    choose(main, QStringLiteral("Quick Find"));
    main.findChild<QLineEdit*>(QStringLiteral("txtFind"))->setText(QStringLiteral("fizz"));
    auto* go = main.findChild<QPushButton*>(QStringLiteral("cmdGo"));
    const double goMs = medianMs([go] { go->click(); }, closeWindows);
    const int listed = app::windows()
                           .drinks.window()
                           ->findChild<QListWidget*>(QStringLiteral("lstDrinks"))
                           ->count();
    QStringList names;
    for (int row = 0; row < listed; ++row)
        names << app::windows()
                     .drinks.window()
                     ->findChild<QListWidget*>(QStringLiteral("lstDrinks"))
                     ->item(row)
                     ->text();
    std::unique_ptr<QListWidget> plain;
    const double plainMs = medianMs(
        [&] {
            plain = std::make_unique<QListWidget>();
            plain->addItems(names);
            plain->show();
        },
        [&] { plain.reset(); });
    plain.reset();
    std::printf("Go on a name search listing %d of 100,000 drinks\n", listed);
    report("  Go until the drinks list is filled", goMs,
           "  plain QListWidget::addItems, same names", plainMs, "at most 1.5");

    // The toasts window for 1,000 and for 10,000 toasts: the cost should grow linearly.
    closeWindows();
    choose(main, QStringLiteral("1000 toasts"));
    const double thousand = medianMs([go] { go->click(); }, closeWindows);
    choose(main, QStringLiteral("10000 toasts"));
    const double tenThousand = medianMs([go] { go->click(); }, closeWindows);
    std::printf("Toasts window, from Go until its text is set\n");
    report("  10,000 toasts", tenThousand, "  1,000 toasts", thousand, "near 10 (linear)");

    closeWindows();
    main.close();
    return 0;
}
