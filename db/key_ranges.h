#pragma once

#include <QtGlobal>
#include <limits>

// The key ranges of a drink database. The main window's option list tells drink and toast
// categories apart by range (a toast category's item data is kToastCategoryBase + its key),
// so the schema, the import checks and the option list all keep to these.
namespace db::keys {

inline constexpr qint32 kFirstDrinkCategory = 1;
inline constexpr qint32 kLastDrinkCategory = 9999;
inline constexpr qint32 kToastCategoryBase = 10000;
inline constexpr qint32 kFirstToastCategory = 0;
inline constexpr qint32 kLastToastCategory =
    std::numeric_limits<qint32>::max() - kToastCategoryBase;
// Glass keys are read as 16-bit numbers.
inline constexpr qint32 kFirstGlass = 1;
inline constexpr qint32 kLastGlass = std::numeric_limits<qint16>::max();

} // namespace db::keys
