#include "generated_database.h"

#include "db/connection.h"
#include "db/schema.h"

#include <QStringList>

namespace bench {

void writeGeneratedDatabase(const QString& path, int drinks, const QList<int>& toastsPerCategory)
{
    const QStringList words = {QStringLiteral("Sour"),    QStringLiteral("Smash"),
                               QStringLiteral("Mule"),    QStringLiteral("Punch"),
                               QStringLiteral("Flip"),    QStringLiteral("Sling"),
                               QStringLiteral("Cobbler"), QStringLiteral("Julep"),
                               QStringLiteral("Rickey"),  QStringLiteral("Fizz")};
    db::Connection database;
    database.open(path, db::Connection::Mode::Create);
    database.execute(QStringLiteral("BEGIN"));
    database.execute(db::drinkDatabaseSchema());
    database.execute(QStringLiteral("INSERT INTO Glasses VALUES (1, 'Glass', 'glass.gif');"
                                    "INSERT INTO DrinkCategories VALUES (1, 'Everything')"));
    db::Statement drink = database.prepare(
        QStringLiteral("INSERT INTO Drinks VALUES (?1, ?2, 1, '2 oz (60 ml) gin', 'Shake.')"));
    db::Statement link = database.prepare(QStringLiteral("INSERT INTO DrinkLookup VALUES (?1, 1)"));
    for (int id = 1; id <= drinks; ++id) {
        drink.bind(1, qint64{id});
        drink.bind(2, QStringLiteral("Ölfass %1 %2")
                          .arg(id * 7919 % drinks, 6, 10, QLatin1Char('0'))
                          .arg(words[id % words.size()]));
        drink.step();
        drink.reset();
        link.bind(1, qint64{id});
        link.step();
        link.reset();
    }
    db::Statement category =
        database.prepare(QStringLiteral("INSERT INTO ToastCategories VALUES (?1, ?2)"));
    db::Statement toast =
        database.prepare(QStringLiteral("INSERT INTO Toasts (CatID, Toast) VALUES (?1, ?2)"));
    for (qint64 categoryId = 1; categoryId <= toastsPerCategory.size(); ++categoryId) {
        const int toasts = toastsPerCategory[categoryId - 1];
        category.bind(1, categoryId);
        category.bind(2, QStringLiteral("%1 toasts").arg(toasts));
        category.step();
        category.reset();
        for (int number = 1; number <= toasts; ++number) {
            toast.bind(1, categoryId);
            toast.bind(2,
                       QStringLiteral(
                           "Here's to number %1: may your glass be full\r\nand your heart light.")
                           .arg(number));
            toast.step();
            toast.reset();
        }
    }
    database.execute(QStringLiteral("COMMIT"));
}

} // namespace bench
