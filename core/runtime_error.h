#pragma once

#include <QString>
#include <stdexcept>

namespace core {

// A failure that carries a number and a description, the way the program reports every
// failure to the user. The handler that catches it decides how the box looks.
class RuntimeError : public std::runtime_error
{
public:
    RuntimeError(qint32 number, const QString& description);

    qint32 number() const { return number_; }
    const QString& description() const { return description_; }

    // The classic failures, with the numbers users of such programs know.
    static RuntimeError overflow();                        // 6
    static RuntimeError typeMismatch();                    // 13
    static RuntimeError objectNotSet();                    // 91
    static RuntimeError invalidUseOfNull();                // 94
    static RuntimeError noCurrentRecord();                 // 3021
    static RuntimeError connectionClosed();                // 3709
    static RuntimeError unknownField(const QString& name); // 3265
    static RuntimeError fileNotFound(const QString& path); // 53
    // A name that leads outside the folder it must stay in.
    static RuntimeError pathAccess(const QString& name, const QString& folder);     // 75
    static RuntimeError invalidPicture(const QString& path, const QString& reason); // 481
    // A drink database that cannot be read, in plain words; it has no number of its own.
    static RuntimeError unreadableDatabase(const QString& reason); // 0

private:
    qint32 number_;
    QString description_;
};

} // namespace core
