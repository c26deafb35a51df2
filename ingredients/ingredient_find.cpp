#include "ingredients/ingredient_find.h"

#include "ingredients/recipe_index.h"
#include "ingredients/vocabulary.h"

#include <algorithm>

namespace ingredients {

QList<db::queries::IngredientPhrase> ingredientFindPhrases(
    const QString& text, const Vocabulary& vocabulary,
    const std::function<const RecipeIndex&()>& recipes)
{
    static const QString wildcards = QStringLiteral("%_[");
    QList<db::queries::IngredientPhrase> phrases;
    for (const QString& part : text.split(QLatin1Char(','))) {
        db::queries::IngredientPhrase phrase{part.trimmed(), {}};
        if (phrase.text.isEmpty())
            continue;
        const bool pattern = std::any_of(phrase.text.cbegin(), phrase.text.cend(),
                                         [](QChar character) { return wildcards.contains(character); });
        if (const int ingredient = pattern ? -1 : vocabulary.findPhrase(phrase.text); ingredient >= 0)
            phrase.drinks = recipes().drinksAskingFor(ingredient);
        phrases << phrase;
    }
    return phrases;
}

} // namespace ingredients
