#include "db/connection.h"
#include "db/recordset.h"
#include "views/glass_picture.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

// Checks of the drink database the program ships with: faults in content that the windows
// would show as failures, or that would mislead a user.
class TestShippedData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void queryFindsNothing_data();
    void queryFindsNothing();
    void holdsABarsWorth_data();
    void holdsABarsWorth();
    void everyGlassPictureLoadsAndFits();
    void everyMeasureShowsBothUnits();

private:
    QStringList column(const QString& sql);

    db::Connection database_;
};

void TestShippedData::initTestCase()
{
    database_.open(
        QDir(QStringLiteral(TAPPOLIN_BIN_DIR)).filePath(QStringLiteral("DavirodazUravi.zuv")));
}

QStringList TestShippedData::column(const QString& sql)
{
    QStringList values;
    db::Recordset rows = db::Recordset::execute(database_, sql);
    for (rows.moveFirst(); !rows.atEnd(); rows.moveNext())
        values << rows.field(QStringLiteral("Found")).asJoinedText();
    return values;
}

void TestShippedData::queryFindsNothing_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("drink in no category")
        << "SELECT Name AS Found FROM Drinks WHERE ID NOT IN (SELECT DrinkID FROM DrinkLookup)";
    QTest::newRow("drink without a glass")
        << "SELECT Name AS Found FROM Drinks WHERE GlassID IS NULL";
    QTest::newRow("glass key naming no glass")
        << "SELECT Name AS Found FROM Drinks WHERE GlassID NOT IN (SELECT ID FROM Glasses)";
    QTest::newRow("link to a missing drink or category")
        << "SELECT DrinkID AS Found FROM DrinkLookup WHERE DrinkID NOT IN (SELECT ID FROM Drinks) "
           "OR CatID NOT IN (SELECT ID FROM DrinkCategories)";
    QTest::newRow("same drink twice in a category")
        << "SELECT DrinkID AS Found FROM DrinkLookup GROUP BY DrinkID, CatID HAVING count(*) > 1";
    QTest::newRow("drink category key out of range")
        << "SELECT Category AS Found FROM DrinkCategories WHERE ID NOT BETWEEN 1 AND 9999";
    QTest::newRow("toast category key out of range")
        << "SELECT Category AS Found FROM ToastCategories WHERE ID NOT BETWEEN 0 AND 2147473647";
    QTest::newRow("toast in a missing category")
        << "SELECT Toast AS Found FROM Toasts WHERE CatID NOT IN (SELECT ID FROM ToastCategories)";
    QTest::newRow("empty name, category or picture")
        << "SELECT 'drink ' || ID AS Found FROM Drinks WHERE coalesce(Name, '') = '' "
           "UNION ALL SELECT 'category ' || ID FROM DrinkCategories WHERE coalesce(Category, '') = "
           "'' "
           "UNION ALL SELECT 'toast category ' || ID FROM ToastCategories WHERE coalesce(Category, "
           "'') = '' "
           "UNION ALL SELECT 'glass ' || ID FROM Glasses WHERE coalesce(ImgLoc, '') = ''";
    QTest::newRow("drink without ingredients or method")
        << "SELECT Name AS Found FROM Drinks WHERE coalesce(Ingredients, '') = '' OR "
           "coalesce(Notes, '') = ''";
    QTest::newRow("empty toast") << "SELECT ID AS Found FROM Toasts WHERE coalesce(Toast, '') = ''";
    QTest::newRow("two drinks of one name")
        << "SELECT Name AS Found FROM Drinks GROUP BY Name HAVING count(*) > 1"; // Unicode, any
                                                                                 // case
}

void TestShippedData::queryFindsNothing()
{
    QFETCH(QString, sql);
    const QStringList found = column(sql);
    QVERIFY2(found.isEmpty(), qPrintable(found.mid(0, 10).join(QStringLiteral(", "))));
}

void TestShippedData::holdsABarsWorth_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("atLeast");
    QTest::newRow("drinks") << "SELECT count(*) AS Found FROM Drinks" << 300;
    QTest::newRow("drink categories") << "SELECT count(*) AS Found FROM DrinkCategories" << 14;
    QTest::newRow("toasts") << "SELECT count(*) AS Found FROM Toasts" << 80;
    QTest::newRow("toast categories") << "SELECT count(*) AS Found FROM ToastCategories" << 8;
    QTest::newRow("glasses") << "SELECT count(*) AS Found FROM Glasses" << 20;
    QTest::newRow("IBA official cocktails")
        << "SELECT count(*) AS Found FROM DrinkLookup JOIN DrinkCategories ON CatID = ID "
           "WHERE Category = 'IBA Official Cocktails'"
        << 102;
}

void TestShippedData::holdsABarsWorth()
{
    QFETCH(QString, sql);
    QFETCH(int, atLeast);
    QVERIFY2(column(sql).value(0).toInt() >= atLeast, qPrintable(column(sql).value(0)));
}

void TestShippedData::everyGlassPictureLoadsAndFits()
{
    for (const QString& imgLoc : column(QStringLiteral("SELECT ImgLoc AS Found FROM Glasses"))) {
        try {
            const QPixmap picture =
                views::loadGlassPicture(QStringLiteral(TAPPOLIN_BIN_DIR), imgLoc);
            QVERIFY2(picture.width() <= 129 && picture.height() <= 153, qPrintable(imgLoc));
        } catch (const core::RuntimeError& failure) {
            QFAIL(qPrintable(failure.description()));
        }
    }
}

void TestShippedData::everyMeasureShowsBothUnits()
{
    // A liquid measure reads "1 1/2 oz (45 ml)": ounces first, millilitres beside them.
    static const QRegularExpression ounces(QStringLiteral("\\boz\\b"));
    static const QRegularExpression millilitres(QStringLiteral("\\bml\\b"));
    static const QRegularExpression bothUnits(QStringLiteral("oz \\([0-9.,]+ ml\\)"));
    QStringList faults;
    for (const QString& ingredients :
         column(QStringLiteral("SELECT Ingredients AS Found FROM Drinks"))) {
        for (const QString& line : ingredients.split(QStringLiteral("\r\n"))) {
            const bool measured = line.contains(ounces) || line.contains(millilitres);
            if (measured && !line.contains(bothUnits))
                faults << line;
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 10).join(QStringLiteral(" | "))));
}

QTEST_MAIN(TestShippedData)
#include "test_shipped_data.moc"
