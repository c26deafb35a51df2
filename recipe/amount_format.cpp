#include "recipe/amount_format.h"

#include "ingredients/ingredient_line.h"
#include "ingredients/measures.h"

#include <QStringList>
#include <array>
#include <cmath>

namespace recipe {

namespace {

using ingredients::Unit;

constexpr double kOunce = ingredients::kOunceMillilitres;
constexpr double kTeaspoon = ingredients::kTeaspoonMillilitres;
constexpr double kDash = ingredients::kDashMillilitres;
constexpr double kCup = ingredients::kCupMillilitres;

// The steps of an ounce or cup a jigger or measuring cup shows.
struct Step
{
    double value;
    const char* text;
};
constexpr std::array<Step, 7> kSteps = {{{0, ""},
                                         {0.25, "1/4"},
                                         {1 / 3.0, "1/3"},
                                         {0.5, "1/2"},
                                         {2 / 3.0, "2/3"},
                                         {0.75, "3/4"},
                                         {1, ""}}};

// The nearest amount those steps measure: a whole and a step.
struct Measured
{
    double whole = 0;
    const Step* step = nullptr;

    double value() const { return whole + step->value; }
};

Measured measured(double value)
{
    Measured nearest{std::floor(value), kSteps.data()};
    const double part = value - nearest.whole;
    for (const Step& step : kSteps) {
        if (std::abs(step.value - part) < std::abs(nearest.step->value - part))
            nearest.step = &step;
    }
    if (nearest.step->value == 1)
        nearest = {nearest.whole + 1, kSteps.data()};
    return nearest;
}

// A number as a whole and a common fraction: 1.5 is "1 1/2", 0.333 is "1/3".
QString fraction(double value)
{
    const Measured nearest = measured(value);
    const QString text = QString::fromLatin1(nearest.step->text);
    if (nearest.whole == 0)
        return text.isEmpty() ? QStringLiteral("0") : text;
    const QString whole = QString::number(nearest.whole, 'f', 0);
    return text.isEmpty() ? whole : QStringLiteral("%1 %2").arg(whole, text);
}

QString plural(double value, Unit unit)
{
    const ingredients::Measure& measure = ingredients::measureOf(unit);
    return QStringLiteral("%1 %2").arg(fraction(value),
                                       QLatin1String(value <= 1 ? measure.one : measure.many));
}

QString roundedNumber(double value, double step)
{
    const double rounded = std::max(step, std::round(value / step) * step);
    return QString::number(rounded, 'f', rounded == std::floor(rounded) ? 0 : 1);
}

// A volume in ounces, cups, teaspoons or dashes, and the volume that amount measures.
struct Shown
{
    QString text;
    double millilitres;
};

Shown measuredInOunces(double millilitres)
{
    const auto in = [millilitres](double unitVolume, Unit unit) {
        const double count = measured(millilitres / unitVolume).value();
        return Shown{unit == Unit::Ounce ? fraction(count) + QStringLiteral(" oz")
                                         : plural(count, unit),
                     count * unitVolume};
    };
    if (millilitres >= 2 * kCup) // a batch: cups
        return in(kCup, Unit::Cup);
    if (millilitres >= kOunce / 4 - 0.01)
        return in(kOunce, Unit::Ounce);
    if (millilitres >= kTeaspoon / 2 - 0.01)
        return in(kTeaspoon, Unit::Teaspoon);
    const double dashes = std::max(1.0, std::round(millilitres / kDash));
    return {plural(dashes, Unit::Dash), dashes * kDash};
}

QString inOunces(double millilitres)
{
    return measuredInOunces(millilitres).text;
}

QString inMillilitres(double millilitres)
{
    if (millilitres >= 1000)
        return roundedNumber(millilitres / 1000, 0.1) + QStringLiteral(" l");
    const double step = millilitres < 30 ? 2.5 : millilitres < 300 ? 5 : 10;
    return roundedNumber(millilitres, step) + QStringLiteral(" ml");
}

QString inCentilitres(double millilitres)
{
    if (millilitres >= 1000)
        return roundedNumber(millilitres / 1000, 0.1) + QStringLiteral(" l");
    return roundedNumber(millilitres / 10, millilitres < 100 ? 0.5 : 1) + QStringLiteral(" cl");
}

// Ounces with millilitres: the millilitres are those of the ounces shown, so that the two
// say one amount ("2 1/4 oz (67.5 ml)", where rounding each apart gave 70 ml).
struct BothUnits
{
    QString ounces;
    QString millilitres;
};

BothUnits inBothUnits(double millilitres)
{
    const Shown ounces = measuredInOunces(millilitres);
    return {ounces.text, ounces.millilitres >= 1000
                             ? inMillilitres(ounces.millilitres)
                             : QString::number(std::round(ounces.millilitres * 10) / 10) +
                                   QStringLiteral(" ml")};
}

// "1 oz" to "2 oz" is "1 to 2 oz"; ends in different units keep theirs.
QString range(const QString& from, const QString& to)
{
    const QString unit = to.mid(to.lastIndexOf(QLatin1Char(' ')));
    const QString start = from.endsWith(unit) ? from.chopped(unit.size()) : from;
    return QStringLiteral("%1 to %2").arg(start, to);
}

QString volumeRange(double from, double to, Units units)
{
    switch (units) {
    case Units::Millilitres:
        return range(inMillilitres(from), inMillilitres(to));
    case Units::Centilitres:
        return range(inCentilitres(from), inCentilitres(to));
    case Units::Ounces:
        return range(inOunces(from), inOunces(to));
    case Units::AsWritten:
        break;
    }
    const BothUnits low = inBothUnits(from);
    const BothUnits high = inBothUnits(to);
    return QStringLiteral("%1 (%2)").arg(range(low.ounces, high.ounces),
                                         range(low.millilitres, high.millilitres));
}

bool isVolume(Unit unit)
{
    switch (unit) {
    case Unit::Ounce:
    case Unit::Millilitre:
    case Unit::Centilitre:
    case Unit::Litre:
    case Unit::Teaspoon:
    case Unit::Tablespoon:
    case Unit::BarSpoon:
    case Unit::Cup:
    case Unit::Pint:
    case Unit::Quart:
    case Unit::Shot:
    case Unit::Jigger:
    case Unit::Pony:
    case Unit::Wineglass:
        return true;
    default:
        return false;
    }
}

// A range of a count scaled: "1-2 dashes" for three are "3 to 6 dashes".
QString scaledRange(const ingredients::IngredientLine& line, Units units, double scale)
{
    const double from = line.quantity * scale;
    const double to = line.quantityTo * scale;
    const ingredients::Measure& measure = ingredients::measureOf(line.unit);
    if (isVolume(line.unit) || (line.unit == Unit::Dash && to > 8))
        return volumeRange(from * measure.millilitres, to * measure.millilitres, units);
    const QString fromText = fraction(from);
    if (*measure.one == '\0') // pieces
        return QStringLiteral("%1 to %2").arg(fromText, fraction(to));
    return QStringLiteral("%1 to %2").arg(fromText, plural(to, line.unit));
}

// A counted amount scaled: "2 dashes" for one glass are "16 dashes" for eight; a batch's
// dashes are measured as a volume.
QString scaledCount(const ingredients::IngredientLine& line, Units units, double scale)
{
    const double count = line.quantity * scale;
    switch (line.unit) {
    case Unit::Drop:
    case Unit::Splash:
    case Unit::Pinch:
    case Unit::Scoop:
    case Unit::Bottle:
    case Unit::Part:
        return plural(count, line.unit);
    case Unit::Dash:
        return count > 8 ? formatVolume(count * kDash, units) : plural(count, Unit::Dash);

    case Unit::Gram:
        return QString::number(std::round(count)) + QStringLiteral(" g");
    case Unit::Kilogram:
        return roundedNumber(count, 0.1) + QStringLiteral(" kg");
    case Unit::Pound:
        return fraction(count) + QStringLiteral(" lb");
    default:
        // "1 egg white" for eight is "8 × egg white"; "2 eggs" are "16 eggs".
        return line.quantity == 1 && scale > 1 ? fraction(count) + QStringLiteral(" ×")
                                               : fraction(count);
    }
}

// A solid by its weight; in ounces by its cup or spoon measure as well, as written.
QString weighed(const ingredients::IngredientLine& line, Units units, double scale)
{
    const double grams = *line.grams * scale;
    QString weight = grams >= 1000
                         ? roundedNumber(grams / 1000, 0.1) + QStringLiteral(" kg")
                         : roundedNumber(grams, grams < 100 ? 5 : 10) + QStringLiteral(" g");
    if (units == Units::Millilitres || units == Units::Centilitres)
        return weight;
    const double count = line.quantity * scale;
    QString measure;
    switch (line.unit) {
    case Unit::Cup:
        measure = plural(count, Unit::Cup);
        break;
    case Unit::Teaspoon:
    case Unit::BarSpoon:
        measure = plural(count, Unit::Teaspoon);
        break;
    case Unit::Tablespoon:
        measure = plural(count, Unit::Tablespoon);
        break;
    default:
        return weight;
    }
    return units == Units::Ounces ? measure : QStringLiteral("%1 (%2)").arg(measure, weight);
}

} // namespace

QString formatVolume(double millilitres, Units units)
{
    switch (units) {
    case Units::Millilitres:
        return inMillilitres(millilitres);
    case Units::Centilitres:
        return inCentilitres(millilitres);
    case Units::Ounces:
        return inOunces(millilitres);
    case Units::AsWritten:
        break;
    }
    const BothUnits both = inBothUnits(millilitres);
    return QStringLiteral("%1 (%2)").arg(both.ounces, both.millilitres);
}

QString formatLine(const ingredients::IngredientLine& line, Units units, double scale)
{
    if ((units == Units::AsWritten && scale == 1) || !line.isKnown())
        return line.text;
    if (line.garnish && line.unit == Unit::None)
        return scale == 1 ? line.text : line.text + QStringLiteral(" (one per glass)");
    if (line.unit == Unit::None || line.unit == Unit::ToTop || line.unit == Unit::Rinse ||
        line.afterAmount.isEmpty())
        return line.text;
    if (line.grams)
        return weighed(line, units, scale) + QLatin1Char(' ') + line.afterAmount;
    QString amount;
    if (line.quantityTo > 0)
        amount = scaledRange(line, units, scale);
    else if (isVolume(line.unit) && line.millilitres)
        amount = formatVolume(*line.millilitres * scale, units);
    else
        amount = scaledCount(line, units, scale);
    return line.beforeAmount + amount + QLatin1Char(' ') + line.afterAmount;
}

} // namespace recipe
