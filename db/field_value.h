#pragma once

#include <QString>
#include <variant>

namespace db {

// One column value of a result row: Null, a number or a text, turned into what the
// caller needs by the program's fixed conversion rules. A conversion that cannot be made
// throws core::RuntimeError.
class FieldValue
{
public:
    FieldValue() = default; // Null
    explicit FieldValue(qint64 number) : value_(number) {}
    explicit FieldValue(double number) : value_(number) {}
    explicit FieldValue(QString text) : value_(std::move(text)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(value_); }

    // Null fails; a number gives its decimal text; a text is itself.
    QString asText() const;
    // Null fails; a number is rounded half to even; a text is read as a number.
    // Values outside the type's range fail.
    qint32 asInt32() const;
    qint16 asInt16() const;
    // Like asText, but Null counts as the empty text.
    QString asJoinedText() const;
    // False for Null and the empty text; true for every number, 0 included.
    bool differsFromEmptyText() const;

private:
    std::variant<std::monostate, qint64, double, QString> value_;
};

} // namespace db
