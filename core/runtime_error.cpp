#include "core/runtime_error.h"

namespace core {

RuntimeError::RuntimeError(qint32 number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description)
{}

RuntimeError RuntimeError::overflow()
{
    return {6, QStringLiteral("Overflow")};
}

RuntimeError RuntimeError::typeMismatch()
{
    return {13, QStringLiteral("Type mismatch")};
}

RuntimeError RuntimeError::objectNotSet()
{
    return {91, QStringLiteral("Object variable or With block variable not set")};
}

RuntimeError RuntimeError::invalidUseOfNull()
{
    return {94, QStringLiteral("Invalid use of Null")};
}

RuntimeError RuntimeError::noCurrentRecord()
{
    return {3021, QStringLiteral("Either BOF or EOF is True, or the current record has been "
                                 "deleted. Requested operation requires a current record.")};
}

RuntimeError RuntimeError::connectionClosed()
{
    return {3709, QStringLiteral("The connection cannot be used to perform this operation. It is "
                                 "either closed or invalid in this context.")};
}

RuntimeError RuntimeError::unknownField(const QString& name)
{
    return {3265, QStringLiteral("Item cannot be found in the collection corresponding to the "
                                 "requested name or ordinal: %1")
                      .arg(name)};
}

} // namespace core
