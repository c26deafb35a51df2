#include "support/fixture_database.h"

#include "db/connection.h"
#include "db/schema.h"

namespace fixture {

QString schema()
{
    return db::drinkDatabaseSchema();
}

QString looseSchema()
{
    return QStringLiteral(R"sql(
CREATE TABLE Glasses (ID, Name, ImgLoc);
CREATE TABLE DrinkCategories (ID, Category);
CREATE TABLE Drinks (ID, Name, GlassID, Ingredients, Notes);
CREATE TABLE DrinkLookup (DrinkID, CatID);
CREATE TABLE ToastCategories (ID, Category);
CREATE TABLE Toasts (ID, CatID, Toast);
)sql");
}

void createDatabase(const QString& path, const QString& statements)
{
    db::Connection connection;
    connection.open(path, db::Connection::Mode::Create);
    connection.execute(QStringLiteral("BEGIN;") + statements + QStringLiteral(";COMMIT;"));
}

QString sampleContent()
{
    return schema() + QStringLiteral(R"sql(
INSERT INTO Glasses VALUES (1, 'Cocktail glass', 'cocktail.png');
INSERT INTO DrinkCategories VALUES (3, 'Gin'), (7, 'Whiskey');
INSERT INTO Drinks VALUES
    (1, 'Martini', 1, '2 oz (60 ml) gin' || char(13, 10) || '1/2 oz (15 ml) dry vermouth',
        'Stir with ice and strain.'),
    (2, 'Gimlet', 1, '2 oz (60 ml) gin', 'Shake.'),
    (3, 'Planter''s Punch', NULL, '3 oz (90 ml) dark rum', 'Shake and pour.'),
    (4, 'Manhattan', 1, '2 oz (60 ml) rye whiskey', 'Stir.');
INSERT INTO DrinkLookup VALUES (1, 3), (2, 3), (4, 7), (4, 7);
INSERT INTO ToastCategories VALUES (0, 'Irish'), (5, 'Weddings');
INSERT INTO Toasts (CatID, Toast) VALUES (0, 'Slainte!'), (5, 'To love.'), (5, 'To laughter.');
)sql");
}

} // namespace fixture
