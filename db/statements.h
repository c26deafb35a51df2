#pragma once

#include <QString>

// The statements the program runs on the drink database. Keys go in as plain decimal
// digits; the one typed text, the name search, is bound as a parameter (?1) so that no
// typed text can change what the statement does.
namespace db::statements {

QString drinkCategories();
QString toastCategories();
QString drinksInCategory(qint32 categoryId);
QString toastsInCategory(qint32 categoryId);
// Drinks whose name contains ?1; "%", "_" and "[...]" in it still act as wildcards.
QString drinksNamed();
QString drinkById(qint32 drinkId);
QString glassPicture(qint16 glassId);

} // namespace db::statements
