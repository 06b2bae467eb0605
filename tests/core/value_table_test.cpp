/*
 * Checks ValueText tables. ValuesAscending is tested at compile time, and three lookups are tested
 * against one table. ValueTableItem returns an optional CP932 text, ValueTableText returns a
 * string, and FindValue returns the row. A WithoutItem row matches but produces no item, and a
 * value with no row gets "Unknown (v)".
 */
#include "core/value_table.h"

#include <gtest/gtest.h>

#include <array>

#include "core/text.h"

namespace varnel {
namespace {

// The rows are in ascending value order, including a negative value, 65535 and a WithoutItem row,
// so ValuesAscending accepts the table.
constexpr auto kTable = std::to_array<ValueText>({
    {-5, "負"},
    {0, "オフ"},
    {1, "On"},
    WithoutItem(2),
    {65535, "最大"},
});
static_assert(ValuesAscending(kTable));

constexpr auto kUnsorted = std::to_array<ValueText>({{1, "a"}, {0, "b"}});
constexpr auto kTwice = std::to_array<ValueText>({{1, "a"}, {1, "b"}});
static_assert(!ValuesAscending(kUnsorted));
static_assert(!ValuesAscending(kTwice));
// An empty table counts as ascending.
static_assert(ValuesAscending(std::span<const ValueText>()));

// A listed value gives its text, any other "Unknown (v)", and a row that
// makes no item nothing.
TEST(ValueTable, TextsAndTheFallback) {
    struct Case {
        int64_t Value;
        const char* Text;  // UTF-8; nullptr: no item
    };
    // The last two values share 65535's low 32 bits: 2^40 has low bits 0, and 65535 - 2^32 =
    // -4294901761. Neither matches a row, so the full 64-bit value is compared.
    const Case cases[] = {
        {-5, "負"},
        {0, "オフ"},
        {1, "On"},
        {65535, "最大"},
        {2, nullptr},
        {3, "Unknown (3)"},
        {-1, "Unknown (-1)"},
        {65536, "Unknown (65536)"},
        {int64_t{1} << 40, "Unknown (1099511627776)"},  // no row matches a value past 32 bits
        {int64_t{65535} - (int64_t{1} << 32), "Unknown (-4294901761)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Value);
        const std::optional<std::string> item = ValueTableItem(kTable, c.Value);
        const ValueText* row = FindValue(kTable, c.Value);
        if (c.Text == nullptr) {
            EXPECT_FALSE(item.has_value());
            // For a row without an item, the text form is an empty string rather than the
            // fallback.
            EXPECT_EQ(ValueTableText(kTable, c.Value), "");
            ASSERT_NE(row, nullptr);
            EXPECT_TRUE(row->NoItem);
            continue;
        }
        ASSERT_TRUE(item.has_value());
        EXPECT_EQ(Cp932ToUtf8(*item), c.Text);
        EXPECT_EQ(ValueTableText(kTable, c.Value), *item);
        // A row is found exactly when the expected text is not the "Unknown" fallback.
        EXPECT_EQ(row != nullptr, std::string_view(c.Text).rfind("Unknown", 0) != 0);
    }
    // An empty table gives the fallback for every value.
    EXPECT_EQ(ValueTableText({}, 7), "Unknown (7)");
}

}  // namespace
}  // namespace varnel
