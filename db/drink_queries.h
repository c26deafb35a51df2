#pragma once

#include "db/query_runner.h"

#include <QList>
#include <QStringList>

// The statements the program runs on the drink database. Keys and the one typed text, the
// name search, are bound as parameters (?1), so that no value can change what a statement does.
namespace db::queries {

Query drinkCategories();
Query toastCategories();
Query drinksInCategory(qint32 categoryKey);
Query toastsInCategory(qint32 categoryKey);
// Drinks whose name, or one of whose other names, contains the text, each once, in the
// order of the drinks table; "%", "_" and "[...]" in it still act as wildcards.
Query drinksNamed(const QString& text);
// Drinks whose ingredients contain every one of the comma-separated words or phrases of the
// text as whole words, with the same wildcards.
Query drinksWithIngredients(const QString& text);
// The drinks with the given keys, in name order; with notes (one per key), each name is
// followed by its note in parentheses ("Americano (needs soda water)"), unless the note is
// empty. Unknown keys are left out.
Query drinksListed(const QList<qint32>& keys, const QStringList& notes = {});
Query drinkByKey(qint32 drinkKey);
Query glassPicture(qint16 glassKey);

} // namespace db::queries
