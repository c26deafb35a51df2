#include "ingredients/makeable.h"

#include "ingredients/vocabulary.h"

#include <QHash>
#include <algorithm>

namespace ingredients {

ShelfCover::ShelfCover(const Vocabulary& vocabulary, const QSet<int>& shelf)
    : met_(vocabulary.size(), false)
{
    for (int index = 0; index < vocabulary.size(); ++index) {
        if (vocabulary.at(index).kind == Kind::WaterAndIce)
            met_[index] = true;
    }
    for (const int bottle : shelf) {
        for (int at = bottle; at >= 0 && at < met_.size(); at = vocabulary.at(at).parent)
            met_[at] = true;
    }
}

bool ShelfCover::meetsLine(const QList<int>& alternatives) const
{
    return std::any_of(alternatives.cbegin(), alternatives.cend(),
                       [this](int alternative) { return meets(alternative); });
}

QList<qint32> makeableDrinks(const RecipeIndex& recipes, const ShelfCover& shelf)
{
    QList<qint32> keys;
    for (const DrinkRecipe& drink : recipes.drinks()) {
        if (std::all_of(drink.required.cbegin(), drink.required.cend(),
                        [&shelf](const QList<int>& line) { return shelf.meetsLine(line); }))
            keys << drink.key;
    }
    return keys;
}

QList<MissingOne> drinksOneBottleAway(const RecipeIndex& recipes, const ShelfCover& shelf)
{
    const Vocabulary& vocabulary = recipes.vocabulary();
    QList<MissingOne> found;
    for (const DrinkRecipe& drink : recipes.drinks()) {
        QList<const QList<int>*> unmet;
        for (const QList<int>& line : drink.required) {
            if (!shelf.meetsLine(line))
                unmet << &line;
        }
        if (unmet.isEmpty())
            continue;
        // One bottle may meet several lines ("white rum" and "rum"): the one that does is
        // named by one of them, whichever comes first, so every line's alternatives are
        // tried, each once and in the vocabulary's order.
        QList<int> candidates;
        for (const QList<int>* line : unmet)
            candidates << *line;
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        MissingOne missing{drink.key, {}};
        for (const int bottle : std::as_const(candidates)) {
            const auto metBy = [&](const QList<int>* line) {
                return std::any_of(line->cbegin(), line->cend(), [&](int wanted) {
                    return wanted >= 0 && vocabulary.isWithin(bottle, wanted);
                });
            };
            if (bottle >= 0 && std::all_of(unmet.cbegin(), unmet.cend(), metBy))
                missing.bottles << bottle;
        }
        if (!missing.bottles.isEmpty())
            found << missing;
    }
    return found;
}

QList<BottleToBuy> bottlesToBuyNext(const RecipeIndex& recipes, const ShelfCover& shelf)
{
    QHash<int, int> counts;
    for (const MissingOne& drink : drinksOneBottleAway(recipes, shelf)) {
        for (const int bottle : drink.bottles)
            ++counts[bottle];
    }
    QList<BottleToBuy> ranked;
    for (auto count = counts.cbegin(); count != counts.cend(); ++count)
        ranked << BottleToBuy{count.key(), count.value()};
    const Vocabulary& vocabulary = recipes.vocabulary();
    std::sort(ranked.begin(), ranked.end(),
              [&vocabulary](const BottleToBuy& left, const BottleToBuy& right) {
                  if (left.drinks != right.drinks)
                      return left.drinks > right.drinks;
                  return vocabulary.at(left.ingredient).name < vocabulary.at(right.ingredient).name;
              });
    return ranked;
}

} // namespace ingredients
