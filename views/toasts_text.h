#pragma once

#include "db/recordset.h"

#include <QString>

namespace views {

// The toasts of a result as one text: an empty first line, then each toast followed by an
// empty line, the separator and another empty line. Throws core::RuntimeError when the
// result cannot be read.
QString toastsText(db::Recordset& toasts);

} // namespace views
