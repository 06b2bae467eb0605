/*
 * Tests StrictlyAscending and FindSorted over constant tables whose key is picked by a member
 * pointer or a lambda. The same checks run in static_assert at compile time and in gtest cases at
 * run time. Keys of another integer width or signedness must compare by value, never through
 * truncation or wrap-around.
 */
#include "core/sorted_table.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>

namespace varnel {
namespace {

struct WordRow {
    uint16_t Tag;
    const char* Text;
};

struct SignedRow {
    int32_t Value;
    const char* Text;
};

// The rows 0x8000 and 0xFFFF have the high bit set, so a signed reading of the uint16_t keys would
// put them out of order.
constexpr auto kWords = std::to_array<WordRow>({{1, "one"}, {5, "five"}, {0x8000, "high"}, {0xFFFF, "last"}});
constexpr SignedRow kSigned[] = {{-5, "minus five"}, {-1, "minus one"}, {0, "zero"}, {7, "seven"}};

// The check works at compile time on each kind of table and key.
static_assert(StrictlyAscending(kWords, &WordRow::Tag));
static_assert(StrictlyAscending(kSigned, &SignedRow::Value));
// A span paired with a lambda that returns the key gives the same result as an array paired with a
// member pointer.
static_assert(StrictlyAscending(std::span<const SignedRow>(kSigned), [](const SignedRow& r) { return r.Value; }));
// FindSorted returns a pointer to the matching row inside the table, or nullptr when no row has
// that key.
static_assert(FindSorted(kWords, 5, &WordRow::Tag) == &kWords[1]);
static_assert(FindSorted(kWords, 4, &WordRow::Tag) == nullptr);

TEST(SortedTable, StrictlyAscendingRejectsDisorderAndRepeats) {
    // Empty and single-row tables count as ascending. Because the order is strict, the repeated
    // key 2 fails just as the swapped rows do.
    constexpr std::array<WordRow, 0> empty{};
    constexpr WordRow single[] = {{3, "a"}};
    constexpr WordRow repeated[] = {{1, "a"}, {2, "b"}, {2, "c"}};
    constexpr WordRow swapped[] = {{1, "a"}, {9, "b"}, {4, "c"}};
    constexpr WordRow lastOutOfPlace[] = {{1, "a"}, {2, "b"}, {0, "c"}};
    // Ordered as unsigned (0xFFFF last), which a signed reading of the keys would get wrong.
    constexpr WordRow highBit[] = {{0x7FFF, "a"}, {0x8000, "b"}, {0xFFFF, "c"}};
    EXPECT_TRUE(StrictlyAscending(empty, &WordRow::Tag));
    EXPECT_TRUE(StrictlyAscending(single, &WordRow::Tag));
    EXPECT_TRUE(StrictlyAscending(highBit, &WordRow::Tag));
    EXPECT_FALSE(StrictlyAscending(repeated, &WordRow::Tag));
    EXPECT_FALSE(StrictlyAscending(swapped, &WordRow::Tag));
    EXPECT_FALSE(StrictlyAscending(lastOutOfPlace, &WordRow::Tag));
}

TEST(SortedTable, FindsEveryRowAndNothingElse) {
    for (const WordRow& row : kWords) EXPECT_EQ(FindSorted(kWords, row.Tag, &WordRow::Tag), &row) << row.Tag;
    for (const SignedRow& row : kSigned) EXPECT_EQ(FindSorted(kSigned, row.Value, &SignedRow::Value), &row);
    // The missing keys lie before, between and just below existing rows, so every gap of the
    // search is visited.
    for (int missing : {0, 2, 4, 6, 0x7FFF, 0xFFFE}) EXPECT_EQ(FindSorted(kWords, missing, &WordRow::Tag), nullptr);
    for (int missing : {-6, -2, 1, 8}) EXPECT_EQ(FindSorted(kSigned, missing, &SignedRow::Value), nullptr);
    EXPECT_EQ(FindSorted(std::span<const WordRow>(), 1, &WordRow::Tag), nullptr);
}

TEST(SortedTable, KeysOfAnotherWidthOrSignednessCompareByValue) {
    // A wider key never matches a row through truncation, and a negative key
    // never matches through a wrap to unsigned.
    EXPECT_EQ(FindSorted(kWords, uint32_t{0x10005}, &WordRow::Tag), nullptr);
    EXPECT_EQ(FindSorted(kWords, int64_t{-65535}, &WordRow::Tag), nullptr);
    EXPECT_EQ(FindSorted(kWords, int32_t{-1}, &WordRow::Tag), nullptr);
    constexpr SignedRow negatives[] = {{-5, "minus five"}, {-1, "minus one"}};
    // As int32_t, 0xFFFFFFFF would be -1 and 0xFFFFFFFB would be -5, both rows here. Compared by
    // value, they are large positive numbers and find nothing.
    EXPECT_EQ(FindSorted(negatives, uint32_t{0xFFFFFFFF}, &SignedRow::Value), nullptr);
    EXPECT_EQ(FindSorted(negatives, uint32_t{0xFFFFFFFB}, &SignedRow::Value), nullptr);
    EXPECT_EQ(FindSorted(negatives, -1, &SignedRow::Value), &negatives[1]);
    EXPECT_EQ(FindSorted(kSigned, int64_t{-1}, &SignedRow::Value), &kSigned[1]);
    // Equal values match across widths and signedness, so uint8_t 7 finds the int32_t row 7.
    EXPECT_EQ(FindSorted(kSigned, uint8_t{7}, &SignedRow::Value), &kSigned[3]);
    EXPECT_EQ(FindSorted(kWords, uint32_t{0xFFFF}, &WordRow::Tag), &kWords[3]);
}

}  // namespace
}  // namespace varnel
