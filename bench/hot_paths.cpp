// The program's hot paths over a generated database of 100,000 drinks, each beside a
// reference, printed as medians and ratios.

#include "app/main_window.h"
#include "app/start_up.h"
#include "app/user_data.h"
#include "app/windows.h"
#include "core/app_identity.h"
#include "core/message_box.h"
#include "db/connection.h"
#include "db/drink_queries.h"
#include "generated_database.h"
#include "ingredients/ingredient_find.h"
#include "ingredients/makeable.h"
#include "ingredients/vocabulary.h"
#include "window_driver.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {

void report(const char* name, double measured, const char* reference, double referenceMs,
            const char* goal)
{
    std::printf("%-58s %9.2f ms\n%-58s %9.2f ms\n%-58s %9.2f   (goal: %s)\n\n", name, measured,
                reference, referenceMs, "ratio", measured / referenceMs, goal);
}

int walkedRows = 0;

// Runs the query through the program's runner and reads every row as the drinks window does.
void walkThroughTheRunner(const db::Connection& drinks, const db::Query& query)
{
    db::Recordset found = db::runQuery(drinks, query);
    walkedRows = 0;
    for (found.moveFirst(); !found.atEnd(); found.moveNext()) {
        found.field(QStringLiteral("Name")).asText();
        found.field(QStringLiteral("ID")).asInt32();
        ++walkedRows;
    }
}

// Steps the statement with SQLite alone, reading the same two columns.
void walkThroughRawSqlite(sqlite3* database, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
    walkedRows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        sqlite3_column_text(statement, 1);
        sqlite3_column_int(statement, 0);
        ++walkedRows;
    }
    sqlite3_finalize(statement);
}

// The quick find's statement with SQLite's own LIKE.
const char* const kRawQuickFind = "SELECT * FROM Drinks WHERE Name LIKE '%fizz%' OR ID IN "
                                  "(SELECT DrinkID FROM OtherNames WHERE Name LIKE '%fizz%')";
// SQLite's own LIKE over the same column, for the same words as substrings: less than the
// whole-word search does, so the comparison is a strict one.
const char* const kRawIngredientFind =
    "SELECT * FROM Drinks WHERE Name LIKE '%%' AND Ingredients LIKE '%gin%' AND Ingredients "
    "LIKE '%lime juice%'";

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    bench::reportUnexpectedMessages();
    QTemporaryDir folder;
    bench::keepUserDataIn(folder.path());
    const QString database =
        QDir(folder.path()).filePath(QString::fromLatin1(core::kDatabaseFileName));
    bench::writeGeneratedDatabase(database, 100000, {1000, 10000});
    db::Connection drinks;
    app::UserData user(drinks);
    app::startUp(folder.path(), drinks, user);
    app::MainWindow& main = *app::windows().main.window();

    // Quick find: the runner and the recordset walk, beside raw SQLite with its own LIKE.
    const double runner = bench::medianMs([&drinks] {
        walkThroughTheRunner(drinks, db::queries::drinksNamed(QStringLiteral("fizz")));
    });
    const int runnerRows = walkedRows;
    sqlite3* raw = nullptr;
    sqlite3_open_v2(database.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const double rawMs = bench::medianMs([raw] { walkThroughRawSqlite(raw, kRawQuickFind); });
    sqlite3_close(raw);
    std::printf("Quick find over 100,000 drinks (%d and %d rows found)\n", runnerRows, walkedRows);
    report("  RunQuery + walk, Unicode LIKE", runner, "  raw sqlite3_step, built-in LIKE", rawMs,
           "at most 1.2");

    // Ingredient find: two words as plain text, each a LIKE over the ingredients.
    const double ingredientRunner = bench::medianMs([&drinks] {
        walkThroughTheRunner(
            drinks, db::queries::drinksWithIngredients(
                        {{QStringLiteral("gin"), {}}, {QStringLiteral("lime juice"), {}}}));
    });
    const int ingredientRows = walkedRows;
    sqlite3_open_v2(database.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const double ingredientRaw =
        bench::medianMs([raw] { walkThroughRawSqlite(raw, kRawIngredientFind); });
    sqlite3_close(raw);
    std::printf("Ingredient find over 100,000 drinks (%d and %d rows found)\n", ingredientRows,
                walkedRows);
    report("  RunQuery + walk, Unicode LIKE", ingredientRunner, "  raw sqlite3_step, built-in LIKE",
           ingredientRaw, "at most 1.5");

    // What Can I Make: the drinks' lines understood once (the first use), then the shelf
    // matched and the drinks listed through the runner, beside listing as many drinks with
    // a plain statement.
    QElapsedTimer firstUse;
    firstUse.start();
    const ingredients::RecipeIndex recipes(drinks, ingredients::Vocabulary::shipped());
    const double indexMs = static_cast<double>(firstUse.nsecsElapsed()) / 1e6;
    const ingredients::Vocabulary& vocabulary = recipes.vocabulary();
    QSet<int> bottles;
    for (const char* bottle :
         {"gin", "white rum", "vodka", "fresh lime juice", "fresh lemon juice", "simple syrup"})
        bottles.insert(vocabulary.find(QLatin1String(bottle)));
    const double makeableMs = bench::medianMs([&] {
        walkThroughTheRunner(drinks, db::queries::drinksListed(ingredients::makeableDrinks(
                                         recipes, {vocabulary, bottles})));
    });
    const int makeableRows = walkedRows;
    // The same number of drinks, in the same order, through the same runner and walk.
    const double listingMs = bench::medianMs([&] {
        walkThroughTheRunner(drinks, {QStringLiteral("SELECT * FROM Drinks ORDER BY Name LIMIT ?1"),
                                      {makeableRows}});
    });
    std::printf("What Can I Make over 100,000 drinks, 6 bottles (%d and %d rows; the first use "
                "reads and parses every drink once: %.1f ms)\n",
                makeableRows, walkedRows, indexMs);
    report("  match the shelf + RunQuery + walk", makeableMs,
           "  RunQuery + walk, plain listing as many", listingMs, "at most 2, under 100 ms");

    // Ingredient Find with a word of the vocabulary, the lines already understood: the drinks
    // below it in the tree looked up and bound beside the text search. Beside it, a word that
    // finds the same drinks as plain text ("whiskey" finds the generated bourbon lines).
    const auto knownWord = [&recipes] {
        return db::queries::drinksWithIngredients(ingredients::ingredientFindPhrases(
            QStringLiteral("whiskey"), recipes.vocabulary(),
            [&recipes]() -> const ingredients::RecipeIndex& { return recipes; }));
    };
    const double knownMs = bench::medianMs([&] { walkThroughTheRunner(drinks, knownWord()); });
    const int knownRows = walkedRows;
    const double textMs = bench::medianMs([&drinks] {
        walkThroughTheRunner(drinks,
                             db::queries::drinksWithIngredients({{QStringLiteral("bourbon"), {}}}));
    });
    std::printf("Ingredient Find over 100,000 drinks (%d rows for \"whiskey\" through the "
                "vocabulary, %d for \"bourbon\" as plain text)\n",
                knownRows, walkedRows);
    report("  vocabulary word: look-up + RunQuery + walk", knownMs,
           "  plain text, as many drinks: RunQuery + walk", textMs, "at most 2");

    // Go on a name search until the drinks list is filled, beside one addItems call.
    bench::choose(main, QStringLiteral("Quick Find"));
    main.findChild<QLineEdit*>(QStringLiteral("txtFind"))->setText(QStringLiteral("fizz"));
    auto* go = main.findChild<QPushButton*>(QStringLiteral("cmdGo"));
    const double goMs = bench::medianMs([go] { go->click(); }, bench::closeWindows);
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
    const double plainMs = bench::medianMs(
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
    bench::closeWindows();
    constexpr int kToastsRuns = 31;
    bench::choose(main, QStringLiteral("1000 toasts"));
    const double thousand =
        bench::medianMs([go] { go->click(); }, bench::closeWindows, kToastsRuns);
    bench::choose(main, QStringLiteral("10000 toasts"));
    const double tenThousand =
        bench::medianMs([go] { go->click(); }, bench::closeWindows, kToastsRuns);
    std::printf("Toasts window, from Go until its text is set\n");
    report("  10,000 toasts", tenThousand, "  1,000 toasts", thousand,
           "at most 11 (linear), under 100 ms");

    bench::closeWindows();
    main.close();
    return 0;
}
