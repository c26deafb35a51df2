#include "ingredients/ingredient_find.h"

#include "ingredients/recipe_index.h"
#include "ingredients/vocabulary.h"

#include <algorithm>

namespace ingredients {

namespace {

// The text search reads "%", "_" and "[" as wildcards: such a phrase is a pattern, and no
// entry is named by one.
bool isPattern(const QString& phrase)
{
    static const QString wildcards = QStringLiteral("%_[");
    return std::any_of(phrase.cbegin(), phrase.cend(),
                       [](QChar character) { return wildcards.contains(character); });
}

} // namespace

QList<db::queries::IngredientPhrase>
ingredientFindPhrases(const QString& text, const Vocabulary& vocabulary,
                      const std::function<const RecipeIndex&()>& recipes)
{
    QList<db::queries::IngredientPhrase> phrases;
    for (const QString& part : text.split(QLatin1Char(','))) {
        db::queries::IngredientPhrase phrase{part.trimmed(), {}};
        if (phrase.text.isEmpty())
            continue;
        if (const int ingredient = isPattern(phrase.text) ? -1 : vocabulary.findPhrase(phrase.text);
            ingredient >= 0)
            phrase.drinks = recipes().drinksAskingFor(ingredient);
        phrases << phrase;
    }
    return phrases;
}

} // namespace ingredients
