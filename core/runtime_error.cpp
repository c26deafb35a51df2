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

RuntimeError RuntimeError::fileNotFound(const QString& path)
{
    return {53, QStringLiteral("File not found: %1").arg(path)};
}

RuntimeError RuntimeError::pathAccess(const QString& name, const QString& folder)
{
    return {75, QStringLiteral("Path/File access error: the glass picture \"%1\" lies outside the "
                               "folder %2")
                    .arg(name, folder)};
}

RuntimeError RuntimeError::invalidPicture(const QString& path, const QString& reason)
{
    return {481, QStringLiteral("Invalid picture: %1 (%2)").arg(path, reason)};
}

RuntimeError RuntimeError::unreadableDatabase(const QString& reason)
{
    return {0, reason};
}

} // namespace core
