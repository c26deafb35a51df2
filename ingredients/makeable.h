#pragma once

#include "ingredients/recipe_index.h"

#include <QList>
#include <QSet>

// What the user can make with the bottles on their shelf. A required line is met by its
// ingredient or any of its descendants ("rum" by "aged rum", never "aged rum" by "rum"), by
// either of "A or B", and always when it is water or ice; a line with an unknown ingredient
// is never met.
namespace ingredients {

class Vocabulary;

// The entries a shelf meets: what is on it, everything above it in the tree, and water and ice.
class ShelfCover
{
public:
    ShelfCover(const Vocabulary& vocabulary, const QSet<int>& shelf);

    bool meets(int ingredient) const { return ingredient >= 0 && met_.at(ingredient); }
    bool meetsLine(const QList<int>& alternatives) const;

private:
    QList<bool> met_;
};

struct MissingOne
{
    qint32 drinkKey = 0;
    QList<int> bottles; // any one of them makes the drink
};

struct BottleToBuy
{
    int ingredient = -1;
    int drinks = 0; // drinks it would make possible
};

// Keys of the drinks whose every required line the shelf meets, in the index's order.
QList<qint32> makeableDrinks(const RecipeIndex& recipes, const ShelfCover& shelf);
// Drinks that one more bottle would make, and which bottles would.
QList<MissingOne> drinksOneBottleAway(const RecipeIndex& recipes, const ShelfCover& shelf);
// The bottles of drinksOneBottleAway, the one that makes most drinks first (then by name).
QList<BottleToBuy> bottlesToBuyNext(const RecipeIndex& recipes, const ShelfCover& shelf);

} // namespace ingredients
