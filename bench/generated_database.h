#pragma once

#include <QList>
#include <QString>

namespace bench {

// Writes a drink database of `drinks` drinks, of which every tenth is named "... Fizz ...",
// with one drink category holding them all, and toast categories 1, 2 ... holding the
// given numbers of toasts.
void writeGeneratedDatabase(const QString& path, int drinks, const QList<int>& toastsPerCategory);

} // namespace bench
