#pragma once

#include "db/query_runner.h"

// The statements the program runs on the drink database. Keys and the one typed text, the
// name search, are bound as parameters (?1), so that no value can change what a statement does.
namespace db::queries {

Query drinkCategories();
Query toastCategories();
Query drinksInCategory(qint32 categoryKey);
Query toastsInCategory(qint32 categoryKey);
// Drinks whose name contains the text; "%", "_" and "[...]" in it still act as wildcards.
Query drinksNamed(const QString& text);
Query drinkByKey(qint32 drinkKey);
Query glassPicture(qint16 glassKey);

} // namespace db::queries
