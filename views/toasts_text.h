#pragma once

#include "db/recordset.h"

#include <QString>

namespace views {

// The toasts of a result as the toasts box holds them: an empty first line, then each toast
// followed by an empty line, the separator and another empty line, and an empty last line.
// Each toast makes one paragraph with its separator, its lines held together by line
// separators (U+2028): a text document spends its time per paragraph, and a paragraph for
// every line made 10,000 toasts take over a tenth of a second. Read or copied, the lines
// come out with plain line breaks. Throws core::RuntimeError when the result cannot be read.
QString toastsText(db::Recordset& toasts);

} // namespace views
