#include "db/text_rules.h"

#include "db/like_pattern.h"
#include "db/sqlite_error.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <sqlite3.h>
#include <string_view>
#include <unicode/ucol.h>

namespace db {

namespace {

std::string_view textOf(sqlite3_value* value)
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return {bytes != nullptr ? bytes : "", static_cast<std::size_t>(sqlite3_value_bytes(value))};
}

// like(pattern, text), as SQLite calls it for "text LIKE pattern".
void like(sqlite3_context* context, int, sqlite3_value** arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL ||
        sqlite3_value_type(arguments[1]) == SQLITE_NULL)
        return; // Null, as for any comparison with Null
    const auto* pattern = static_cast<const LikePattern*>(sqlite3_get_auxdata(context, 0));
    if (pattern != nullptr) {
        sqlite3_result_int(context, pattern->matches(textOf(arguments[1])) ? 1 : 0);
        return;
    }
    auto compiled = std::make_unique<LikePattern>(textOf(arguments[0]));
    sqlite3_result_int(context, compiled->matches(textOf(arguments[1])) ? 1 : 0);
    // The pattern is the same for every row of a statement: keep it compiled for the next.
    sqlite3_set_auxdata(context, 0, compiled.release(),
                        [](void* kept) { delete static_cast<LikePattern*>(kept); });
}

// The name collation, opened on the first comparison: loading ICU's collation data costs
// start-up time, and start-up sorts nothing.
class NameCollator
{
public:
    NameCollator() = default;
    NameCollator(const NameCollator&) = delete;
    NameCollator& operator=(const NameCollator&) = delete;
    ~NameCollator() { ucol_close(collator_); }

    int compare(const char* left, int leftLength, const char* right, int rightLength)
    {
        UErrorCode status = U_ZERO_ERROR;
        if (collator_ == nullptr) {
            // The root collation orders every script sensibly; secondary strength keeps
            // accents apart and lets letter case go.
            collator_ = ucol_open("", &status);
            ucol_setStrength(collator_, UCOL_SECONDARY);
        }
        const UCollationResult order =
            ucol_strcollUTF8(collator_, left, leftLength, right, rightLength, &status);
        if (U_SUCCESS(status))
            return static_cast<int>(order);
        // Without ICU's data, a stable byte order is still an order.
        const int common =
            std::memcmp(left, right, static_cast<std::size_t>(std::min(leftLength, rightLength)));
        return common != 0 ? common : leftLength - rightLength;
    }

private:
    UCollator* collator_ = nullptr;
};

int compareNames(void* collator, int leftLength, const void* left, int rightLength,
                 const void* right)
{
    return static_cast<NameCollator*>(collator)->compare(
        static_cast<const char*>(left), leftLength, static_cast<const char*>(right), rightLength);
}

} // namespace

void registerTextRules(sqlite3* connection)
{
    int rc = sqlite3_create_collation_v2(
        connection, kNameCollation, SQLITE_UTF8, new NameCollator, compareNames,
        [](void* collator) { delete static_cast<NameCollator*>(collator); });
    if (rc != SQLITE_OK)
        throw sqliteError(connection, rc);
    rc = sqlite3_create_function_v2(connection, "like", 2,
                                    SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                    like, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw sqliteError(connection, rc);
}

} // namespace db
