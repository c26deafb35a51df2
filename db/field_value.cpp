#include "db/field_value.h"

#include "core/runtime_error.h"

#include <cmath>
#include <limits>

namespace db {

namespace {

using core::RuntimeError;

// The number a value stands for, before rounding.
double numericReading(const std::variant<std::monostate, qint64, double, QString>& value)
{
    if (std::holds_alternative<std::monostate>(value))
        throw RuntimeError::invalidUseOfNull();
    if (const auto* integer = std::get_if<qint64>(&value))
        return static_cast<double>(*integer);
    if (const auto* real = std::get_if<double>(&value))
        return *real;
    bool ok = false;
    const double reading = std::get<QString>(value).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(reading))
        throw RuntimeError::typeMismatch();
    return reading;
}

template <typename Integer>
Integer roundedInto(const std::variant<std::monostate, qint64, double, QString>& value)
{
    constexpr auto lowest = std::numeric_limits<Integer>::min();
    constexpr auto highest = std::numeric_limits<Integer>::max();
    if (const auto* integer = std::get_if<qint64>(&value)) {
        // Whole numbers skip the double, which cannot hold every 64-bit value exactly.
        if (*integer < lowest || *integer > highest)
            throw RuntimeError::overflow();
        return static_cast<Integer>(*integer);
    }
    // nearbyint rounds in the default mode, to nearest with ties to even.
    const double rounded = std::nearbyint(numericReading(value));
    if (!(rounded >= lowest && rounded <= highest))
        throw RuntimeError::overflow();
    return static_cast<Integer>(rounded);
}

} // namespace

QString FieldValue::asText() const
{
    if (isNull())
        throw RuntimeError::invalidUseOfNull();
    return asJoinedText();
}

qint32 FieldValue::asInt32() const
{
    return roundedInto<qint32>(value_);
}

qint16 FieldValue::asInt16() const
{
    return roundedInto<qint16>(value_);
}

QString FieldValue::asJoinedText() const
{
    if (const auto* integer = std::get_if<qint64>(&value_))
        return QString::number(*integer);
    if (const auto* real = std::get_if<double>(&value_))
        return QString::number(*real, 'g', 15);
    if (const auto* text = std::get_if<QString>(&value_))
        return *text;
    return {};
}

bool FieldValue::differsFromEmptyText() const
{
    if (const auto* text = std::get_if<QString>(&value_))
        return !text->isEmpty();
    return !isNull();
}

} // namespace db
