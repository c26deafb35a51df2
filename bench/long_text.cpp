// A drink and a toast whose texts are at the most a drink database may hold, without one
// break opportunity, and a toast that is nothing but line breaks, all of them in the one
// paragraph the toasts box gives a toast: the time from choosing them until their window is
// painted. The goal is under 100 ms each.

#include "app/main_window.h"
#include "app/start_up.h"
#include "app/user_data.h"
#include "app/windows.h"
#include "core/app_identity.h"
#include "db/connection.h"
#include "db/schema.h"
#include "update/drink_limits.h"
#include "window_driver.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

namespace {

void writeDatabase(const QString& path)
{
    db::Connection database;
    database.open(path, db::Connection::Mode::Create);
    database.execute(db::drinkDatabaseSchema());
    db::Statement drink = database.prepare(
        QStringLiteral("INSERT INTO Drinks VALUES (1, 'Unbroken', NULL, printf('%.*c', ?1, 'i'), "
                       "printf('%.*c', ?1, 'n'))"));
    drink.bind(1, static_cast<qint64>(update::limits::kRecipeCharacters));
    drink.step();
    db::Statement toast = database.prepare(
        QStringLiteral("INSERT INTO Toasts VALUES (1, 5, printf('%.*c', ?1, 't'))"));
    toast.bind(1, static_cast<qint64>(update::limits::kToastCharacters));
    toast.step();
    db::Statement lines = database.prepare(QStringLiteral(
        "INSERT INTO Toasts VALUES (2, 6, replace(printf('%.*c', ?1, 'x'), 'x', char(10)))"));
    lines.bind(1, static_cast<qint64>(update::limits::kToastCharacters));
    lines.step();
    database.execute(
        QStringLiteral("INSERT INTO Glasses VALUES (1, 'Glass', 'glass.gif');"
                       "INSERT INTO DrinkCategories VALUES (1, 'Long');"
                       "INSERT INTO DrinkLookup VALUES (1, 1);"
                       "INSERT INTO ToastCategories VALUES (5, 'Long toast'), (6, 'Line breaks');"
                       "INSERT INTO DataInfo VALUES ('2026-01-01');"));
}

// Chooses an option and presses Go.
void go(app::MainWindow& main, const QString& option)
{
    bench::choose(main, option);
    main.findChild<QPushButton*>(QStringLiteral("cmdGo"))->click();
}

// Shown as the user sees it: events handled, the text box painted.
void paint(QPlainTextEdit* box)
{
    QCoreApplication::processEvents();
    box->viewport()->repaint();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    bench::reportUnexpectedMessages();
    QTemporaryDir folder;
    bench::keepUserDataIn(folder.path());
    writeDatabase(QDir(folder.path()).filePath(QString::fromLatin1(core::kDatabaseFileName)));
    db::Connection drinks;
    app::UserData user(drinks);
    app::startUp(folder.path(), drinks, user);
    app::MainWindow& main = *app::windows().main.window();

    const double drink = bench::medianMs(
        [] {
            QWidget* window = app::windows().drinks.window();
            window->findChild<QListWidget*>(QStringLiteral("lstDrinks"))->setCurrentRow(0);
            paint(window->findChild<QPlainTextEdit*>(QStringLiteral("txtHowTo")));
        },
        [&main] {
            bench::closeWindows();
            go(main, QStringLiteral("Long"));
        });
    const auto toastsShown = [&main](const QString& category) {
        return bench::medianMs(
            [&main, &category] {
                go(main, category);
                paint(app::windows().toasts.window()->findChild<QPlainTextEdit*>(
                    QStringLiteral("txtToasts")));
            },
            bench::closeWindows);
    };
    const double toast = toastsShown(QStringLiteral("Long toast"));
    const double lineBreaks = toastsShown(QStringLiteral("Line breaks"));
    std::printf("Texts at the limit, until painted\n");
    std::printf("  a drink of %lld + %lld characters  %9.2f ms   (goal: under 100)\n",
                update::limits::kRecipeCharacters, update::limits::kRecipeCharacters, drink);
    std::printf("  a toast of %lld characters         %9.2f ms   (goal: under 100)\n",
                update::limits::kToastCharacters, toast);
    std::printf("  a toast of %lld line breaks        %9.2f ms   (goal: under 100)\n\n",
                update::limits::kToastCharacters, lineBreaks);
    bench::closeWindows();
    main.close();
    return 0;
}
