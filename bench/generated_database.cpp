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
    const QStringList spirits = {QStringLiteral("gin"), QStringLiteral("white rum"),
                                 QStringLiteral("bourbon"), QStringLiteral("vodka"),
                                 QStringLiteral("blanco tequila")};
    const QStringList citrus = {QStringLiteral("lime"), QStringLiteral("lemon"),
                                QStringLiteral("grapefruit")};
    db::Statement drink = database.prepare(
        QStringLiteral("INSERT INTO Drinks VALUES (?1, ?2, 1, ?3, 'Shake with ice and strain.')"));
    db::Statement link = database.prepare(QStringLiteral("INSERT INTO DrinkLookup VALUES (?1, 1)"));
    // Every fifth drink has another name, as about one in six real drinks does.
    db::Statement otherName =
        database.prepare(QStringLiteral("INSERT INTO OtherNames VALUES (?1, ?2)"));
    for (int id = 1; id <= drinks; ++id) {
        const QString number =
            QStringLiteral("%1").arg(id * 7919 % drinks, 6, 10, QLatin1Char('0'));
        drink.bind(1, qint64{id});
        drink.bind(2, QStringLiteral("Ölfass %1 %2").arg(number, words[id % words.size()]));
        drink.bind(3, QStringLiteral("2 oz (60 ml) %1\r\n3/4 oz (22.5 ml) fresh %2 juice\r\n"
                                     "1/2 oz (15 ml) simple syrup")
                          .arg(spirits[id % spirits.size()], citrus[id % citrus.size()]));
        drink.step();
        drink.reset();
        if (id % 5 == 0) {
            otherName.bind(1, qint64{id});
            otherName.bind(2, QStringLiteral("Tonneau %1").arg(number));
            otherName.step();
            otherName.reset();
        }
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
