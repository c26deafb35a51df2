#include "ingredients/recipe_index.h"

#include "db/connection.h"
#include "ingredients/ingredient_line.h"
#include "ingredients/vocabulary.h"

#include <QHash>
#include <algorithm>

namespace ingredients {

QStringList storedLines(const QString& text)
{
    // Split at every CR and LF, the empty pieces between a CR and its LF dropped with the
    // blank lines: by hand, since a pattern's split is most of the first use's cost.
    QStringList lines;
    const QStringView whole(text);
    qsizetype start = 0;
    for (qsizetype at = 0; at <= whole.size(); ++at) {
        if (at < whole.size() && whole[at] != u'\r' && whole[at] != u'\n')
            continue;
        if (const QStringView line = whole.sliced(start, at - start).trimmed(); !line.isEmpty())
            lines << line.toString();
        start = at + 1;
    }
    return lines;
}

RecipeIndex::RecipeIndex(const db::Connection& drinks, const Vocabulary& vocabulary)
    : vocabulary_(vocabulary), askedFor_(vocabulary.size())
{
    // Most lines repeat across drinks ("1/2 oz (15 ml) simple syrup"): each is parsed once.
    QHash<QString, IngredientLine> parsed;
    db::Statement rows =
        drinks.prepare(QStringLiteral("SELECT ID, Name, Ingredients FROM Drinks WHERE ID IS NOT "
                                      "NULL AND Name IS NOT NULL"));
    while (rows.step()) {
        DrinkRecipe drink;
        drink.key = rows.value(0).asInt32();
        drink.name = rows.value(1).asText();
        for (const QString& line : storedLines(rows.value(2).asJoinedText())) {
            auto found = parsed.constFind(line);
            if (found == parsed.cend())
                found = parsed.insert(line, parseIngredientLine(line, vocabulary));
            if (found->isRequired())
                drink.required << found->alternatives;
            for (const int ingredient : found->alternatives) {
                if (ingredient < 0)
                    continue;
                QList<qint32>& askers = askedFor_[ingredient];
                if (askers.isEmpty() || askers.last() != drink.key)
                    askers << drink.key;
            }
        }
        positions_.insert(drink.key, drinks_.size());
        drinks_ << drink;
    }
}

const DrinkRecipe& RecipeIndex::drink(qint32 key) const
{
    const auto found = positions_.constFind(key);
    return found == positions_.cend() ? none_ : drinks_.at(*found);
}

QList<qint32> RecipeIndex::drinksAskingFor(int ingredient) const
{
    QList<qint32> keys = askedFor_.at(ingredient);
    QList<int> below = vocabulary_.children(ingredient);
    while (!below.isEmpty()) {
        const int next = below.takeLast();
        keys << askedFor_.at(next);
        below << vocabulary_.children(next);
    }
    // Rows come in the drinks table's order, not always by key, and a drink may name an
    // entry and one below it.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

} // namespace ingredients
