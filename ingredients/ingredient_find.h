#pragma once

#include "db/drink_queries.h"

#include <QList>
#include <QString>
#include <functional>

// Ingredient Find's search, read as a bartender reads it: the text split at commas, and a
// phrase the vocabulary knows ("campari", "rum") also finding the drinks whose lines name
// that ingredient or one below it in the tree ("bitter red aperitif", "Bacardi").
namespace ingredients {

class RecipeIndex;
class Vocabulary;

// The phrases of the text, trimmed, empty ones left out. recipes is called only when a phrase
// is one the vocabulary knows, so that a plain-text search never reads every drink's lines.
// A phrase with a wildcard ("%", "_", "[") is a pattern, searched as text only.
QList<db::queries::IngredientPhrase>
ingredientFindPhrases(const QString& text, const Vocabulary& vocabulary,
                      const std::function<const RecipeIndex&()>& recipes);

} // namespace ingredients
