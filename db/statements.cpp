#include "db/statements.h"

namespace db::statements {

QString drinkCategories()
{
    return QStringLiteral("SELECT Category, ID FROM DrinkCategories");
}

QString toastCategories()
{
    return QStringLiteral("SELECT Category, ID FROM ToastCategories");
}

QString drinksInCategory(qint32 categoryId)
{
    return QStringLiteral("SELECT Drinks.* FROM Drinks INNER JOIN DrinkLookup ON Drinks.ID = "
                          "DrinkLookup.DrinkID WHERE CatID = ") +
           QString::number(categoryId) + QStringLiteral(" ORDER BY Drinks.Name");
}

QString toastsInCategory(qint32 categoryId)
{
    return QStringLiteral("SELECT * FROM Toasts WHERE CatID = ") + QString::number(categoryId);
}

QString drinksNamed()
{
    return QStringLiteral("SELECT * FROM Drinks WHERE Name LIKE '%' || ?1 || '%'");
}

QString drinkById(qint32 drinkId)
{
    return QStringLiteral("SELECT * FROM Drinks WHERE ID = ") + QString::number(drinkId);
}

QString glassPicture(qint16 glassId)
{
    return QStringLiteral("SELECT ImgLoc FROM Glasses WHERE ID = ") + QString::number(glassId);
}

} // namespace db::statements
