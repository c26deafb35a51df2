#pragma once

#include <cstdint>
#include <limits>

// The key ranges of a drink database. The main window's option list tells drink and toast
// categories apart by range (a toast category's item data is kToastCategoryBase + its key),
// so the schema, the import checks and the option list all keep to these. Plain C++, shared
// with the reader program.
namespace db::keys {

inline constexpr std::int32_t kFirstDrinkCategory = 1;
inline constexpr std::int32_t kLastDrinkCategory = 9999;
inline constexpr std::int32_t kToastCategoryBase = 10000;
inline constexpr std::int32_t kFirstToastCategory = 0;
inline constexpr std::int32_t kLastToastCategory =
    std::numeric_limits<std::int32_t>::max() - kToastCategoryBase;
// Glass keys are read as 16-bit numbers.
inline constexpr std::int32_t kFirstGlass = 1;
inline constexpr std::int32_t kLastGlass = std::numeric_limits<std::int16_t>::max();

} // namespace db::keys
