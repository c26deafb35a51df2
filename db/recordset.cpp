#include "db/recordset.h"

#include "core/runtime_error.h"
#include "db/connection.h"

#include <vector>

namespace db {

struct Recordset::Cursor
{
    Statement statement;
    std::vector<QString> columnNames;
    bool atEnd = false;
    bool moved = false;
};

Recordset Recordset::execute(const Connection& connection, const QString& sql,
                             const QVariantList& parameters)
{
    Statement statement = connection.prepare(sql);
    for (int index = 0; index < parameters.size(); ++index) {
        const QVariant& value = parameters[index];
        switch (value.typeId()) {
        case QMetaType::UnknownType: // QVariant(): Null
            statement.bindNull(index + 1);
            break;
        case QMetaType::Short:
        case QMetaType::Int:
        case QMetaType::LongLong:
            statement.bind(index + 1, value.toLongLong());
            break;
        default:
            statement.bind(index + 1, value.toString());
        }
    }
    const bool hasRow = statement.step();

    std::vector<QString> names;
    names.reserve(static_cast<std::size_t>(statement.columnCount()));
    for (int column = 0; column < statement.columnCount(); ++column)
        names.push_back(statement.columnName(column));

    Recordset result;
    result.cursor_ =
        std::make_shared<Cursor>(Cursor{std::move(statement), std::move(names), !hasRow});
    return result;
}

Recordset::Cursor& Recordset::cursor() const
{
    if (!cursor_)
        throw core::RuntimeError::objectNotSet();
    return *cursor_;
}

void Recordset::moveFirst()
{
    Cursor& walk = cursor();
    if (!walk.moved)
        return; // still on the first row
    walk.statement.reset();
    walk.atEnd = !walk.statement.step();
    walk.moved = false;
}

bool Recordset::atEnd() const
{
    return cursor().atEnd;
}

void Recordset::moveNext()
{
    Cursor& walk = cursor();
    if (walk.atEnd)
        throw core::RuntimeError::noCurrentRecord();
    walk.atEnd = !walk.statement.step();
    walk.moved = true;
}

FieldValue Recordset::field(const QString& name) const
{
    const Cursor& walk = cursor();
    for (std::size_t column = 0; column < walk.columnNames.size(); ++column) {
        if (walk.columnNames[column].compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (walk.atEnd)
            throw core::RuntimeError::noCurrentRecord();
        return walk.statement.value(static_cast<int>(column));
    }
    throw core::RuntimeError::unknownField(name);
}

} // namespace db
