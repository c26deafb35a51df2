#pragma once

#include "recipe/units.h"

#include <QString>

namespace ingredients {
struct IngredientLine;
}

// An ingredient line in the user's units and for a number of servings, in amounts a
// bartender can measure: ounces in halves, thirds and quarters, teaspoons and dashes below a
// quarter ounce, cups for a batch; millilitres and centilitres in sensible steps. Counts scale
// (2 dashes for one are 16 for eight), a garnish stays one per glass, and a line that is not
// understood is shown as stored.
namespace recipe {

// scale: how many times the stored amounts (8 servings of a punch written for 4 is 2).
QString formatLine(const ingredients::IngredientLine& line, Units units, double scale);

// A volume as an amount in the given units: "1 1/2 oz", "45 ml", "4.5 cl", "2 cups".
QString formatVolume(double millilitres, Units units);

} // namespace recipe
