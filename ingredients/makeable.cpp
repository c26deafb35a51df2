#include "ingredients/makeable.h"

#include "ingredients/vocabulary.h"

#include <QHash>
#include <algorithm>

namespace ingredients {

ShelfCover::ShelfCover(const Vocabulary& vocabulary, const QSet<int>& shelf)
    : fit_(vocabulary.size(), Fit::None), standIn_(vocabulary.size(), -1)
{
    for (int index = 0; index < vocabulary.size(); ++index) {
        if (vocabulary.at(index).kind == Kind::WaterAndIce)
            fit_[index] = Fit::Full;
    }
    const auto meetWithGroups = [&](int entry) {
        for (int at = entry; at >= 0 && at < fit_.size(); at = vocabulary.at(at).parent)
            fit_[at] = Fit::Full;
    };
    for (const int bottle : shelf)
        meetWithGroups(bottle);
    const auto isMet = [this](int source) { return fit_.at(source) == Fit::Full; };
    // What the shelf's ingredients make in the kitchen (juice from the fruit, syrup from
    // sugar) and what a substitute on it will do for, until nothing more is met. A substitute
    // meets the entry alone, not its groups: white rum for white Cuban rum is no Cuban rum.
    for (bool more = true; more;) {
        more = false;
        for (int index = 0; index < vocabulary.size(); ++index) {
            const Ingredient& entry = vocabulary.at(index);
            if (isMet(index))
                continue;
            if (!entry.madeFrom.isEmpty() &&
                std::all_of(entry.madeFrom.cbegin(), entry.madeFrom.cend(), isMet)) {
                meetWithGroups(index);
                more = true;
                continue;
            }
            for (const Substitute& substitute : entry.substitutes) {
                if (substitute.willDo && isMet(substitute.ingredient)) {
                    fit_[index] = Fit::Full;
                    standIn_[index] = substitute.ingredient;
                    more = true;
                    break;
                }
            }
        }
    }
    for (int index = 0; index < vocabulary.size(); ++index) {
        if (isMet(index))
            continue;
        for (const Substitute& substitute : vocabulary.at(index).substitutes) {
            if (!substitute.willDo && isMet(substitute.ingredient)) {
                fit_[index] = Fit::Close;
                standIn_[index] = substitute.ingredient;
                break;
            }
        }
    }
}

Fit ShelfCover::fit(int ingredient) const
{
    return ingredient >= 0 ? fit_.at(ingredient) : Fit::None;
}

Fit ShelfCover::fitLine(const QList<int>& alternatives) const
{
    Fit best = Fit::None;
    for (const int alternative : alternatives)
        best = std::max(best, fit(alternative));
    return best;
}

int ShelfCover::standIn(int ingredient) const
{
    return ingredient >= 0 ? standIn_.at(ingredient) : -1;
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

QList<qint32> drinksWithCloseSubstitutes(const RecipeIndex& recipes, const ShelfCover& shelf)
{
    QList<qint32> keys;
    for (const DrinkRecipe& drink : recipes.drinks()) {
        Fit worst = Fit::Full;
        for (const QList<int>& line : drink.required)
            worst = std::min(worst, shelf.fitLine(line));
        if (worst == Fit::Close)
            keys << drink.key;
    }
    return keys;
}

QList<StandIn> standInsFor(const DrinkRecipe& drink, const ShelfCover& shelf)
{
    QList<StandIn> standIns;
    for (const QList<int>& line : drink.required) {
        const Fit best = shelf.fitLine(line);
        if (best == Fit::None)
            continue;
        // A line one of whose alternatives is met as written needs no stand-in.
        const auto asWritten = [&](int alternative) {
            return shelf.fit(alternative) == best && shelf.standIn(alternative) < 0;
        };
        if (std::any_of(line.cbegin(), line.cend(), asWritten))
            continue;
        for (const int alternative : line) {
            if (shelf.fit(alternative) == best) {
                standIns << StandIn{shelf.standIn(alternative), alternative, best == Fit::Close};
                break;
            }
        }
    }
    return standIns;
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
