#pragma once

#include "db/field_value.h"

#include <QString>
#include <QVariantList>
#include <memory>

namespace db {

class Connection;

// A forward-only, read-only result of one statement, walked the one way the program walks
// results: moveFirst, then until atEnd read fields by name and moveNext. A default-made
// recordset is "nothing": every operation on it throws, as using a missing result does.
// Copies share one cursor, as references to one result would.
class Recordset
{
public:
    Recordset() = default;

    // Prepares and runs the statement, binding the values to ?1, ?2 ... (whole numbers as
    // integers, anything else as text), and stands on the first row. Throws
    // core::RuntimeError.
    static Recordset execute(const Connection& connection, const QString& sql,
                             const QVariantList& parameters = {});

    bool isNothing() const { return cursor_ == nullptr; }

    void moveFirst();
    bool atEnd() const;
    void moveNext();
    // The named column (case-insensitive) of the current row.
    FieldValue field(const QString& name) const;

private:
    struct Cursor;
    Cursor& cursor() const;

    std::shared_ptr<Cursor> cursor_;
};

} // namespace db
