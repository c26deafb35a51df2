#include "user/own_data.h"

#include "core/text.h"
#include "db/text_folding.h"
#include "ingredients/recipe_index.h"
#include "update/drink_limits.h"

#include <QSet>

namespace user {

namespace {

QString tooLong(const char* what, long long limit)
{
    return QStringLiteral("The %1 is longer than %2 characters.")
        .arg(QLatin1String(what))
        .arg(limit);
}

} // namespace

QString problemWith(const OwnDrink& drink)
{
    if (drink.name.trimmed().isEmpty())
        return QStringLiteral("The drink has no name.");
    if (drink.name.size() > update::limits::kNameCharacters)
        return tooLong("name", update::limits::kNameCharacters);
    if (drink.glass.size() > update::limits::kNameCharacters)
        return tooLong("glass's name", update::limits::kNameCharacters);
    if (drink.categories.size() > kMostCategories)
        return QStringLiteral("The drink is in more than %1 categories.").arg(kMostCategories);
    for (const QString& category : drink.categories) {
        if (category.size() > update::limits::kNameCharacters)
            return tooLong("category's name", update::limits::kNameCharacters);
        if (category.contains(QChar(0)))
            return QStringLiteral("A category's name holds a NUL character.");
    }
    if (drink.ingredients.size() > update::limits::kRecipeCharacters)
        return tooLong("list of ingredients", update::limits::kRecipeCharacters);
    if (drink.notes.size() > update::limits::kRecipeCharacters)
        return tooLong("method", update::limits::kRecipeCharacters);
    for (const QString* text : {&drink.name, &drink.glass, &drink.ingredients, &drink.notes}) {
        if (text->contains(QChar(0)))
            return QStringLiteral("The drink's text holds a NUL character.");
    }
    return {};
}

QString problemWith(const DrinkNote& note)
{
    if (note.rating < 0 || note.rating > kMostStars)
        return QStringLiteral("A rating is from 1 to %1 stars.").arg(kMostStars);
    if (note.text.size() > update::limits::kRecipeCharacters)
        return tooLong("note", update::limits::kRecipeCharacters);
    if (note.text.contains(QChar(0)))
        return QStringLiteral("The note holds a NUL character.");
    return {};
}

QString storedName(const QString& name)
{
    QString kept = name.trimmed();
    for (qsizetype at = 0; at < kept.size(); ++at) {
        const QChar character = kept.at(at);
        if (character.isHighSurrogate() && at + 1 < kept.size() && kept.at(at + 1).isLowSurrogate())
            ++at; // a whole pair
        else if (character.isSurrogate())
            kept[at] = QChar::ReplacementCharacter;
    }
    return kept;
}

QString nameKey(const QString& name)
{
    return db::foldedText(storedName(name));
}

OwnDrink storedDrink(const OwnDrink& drink)
{
    OwnDrink kept{storedName(drink.name),
                  storedName(drink.glass),
                  {},
                  ingredients::storedLines(drink.ingredients).join(core::kLineBreak),
                  drink.notes};
    QSet<QString> keys;
    for (const QString& category : drink.categories) {
        const QString name = storedName(category);
        if (!name.isEmpty() && !keys.contains(nameKey(name))) {
            keys.insert(nameKey(name));
            kept.categories << name;
        }
    }
    return kept;
}

} // namespace user
