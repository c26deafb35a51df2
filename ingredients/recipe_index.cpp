#include "ingredients/recipe_index.h"

#include "db/connection.h"
#include "ingredients/ingredient_line.h"
#include "ingredients/vocabulary.h"

#include <QHash>
#include <QRegularExpression>

namespace ingredients {

QStringList storedLines(const QString& text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n"));
    QStringList lines;
    for (const QString& line : text.split(lineBreak)) {
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    }
    return lines;
}

RecipeIndex::RecipeIndex(const db::Connection& drinks, const Vocabulary& vocabulary)
    : vocabulary_(vocabulary)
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

} // namespace ingredients
