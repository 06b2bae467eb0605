/*
 * Tests number formatting. GeneralText gives up to 15 significant digits and writes an E exponent
 * at 1E15 and 1E-7, while 0.0001 and 15-digit integers stay plain. The rounding helpers treat ties
 * differently.
 */
#include "core/numbers.h"

#include <gtest/gtest.h>

namespace varnel {
namespace {

TEST(Numbers, GeneralForm) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {18, "18"},           {5.8, "5.8"},           {0.5, "0.5"},          {-2.25, "-2.25"},
        {1.0 / 3, "0.333333333333333"},               {0.0001, "0.0001"},    {1e-7, "1E-7"},
        {1.5e-6, "1.5E-6"},   {123456789012345.0, "123456789012345"},       {1e15, "1E15"},
        {0, "0"},             {100, "100"},
    };
    for (const Case& c : cases) EXPECT_EQ(GeneralText(c.value), c.text) << c.value;
}

TEST(Numbers, RoundHalfEvenAndFixed) {
    // RoundHalfEven takes ties to the even neighbour. FixedText rounds exact ties away from zero,
    // 2.675 is stored just below its decimal value and so gives 2.67, and -0.04 rounded to one
    // place prints without a minus sign.
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(2.6), 3);
    EXPECT_EQ(FixedText(2.8, 1), "2.8");
    EXPECT_EQ(FixedText(1.0 / 3, 2), "0.33");
    // Exact ties round away from zero; near-ties follow the stored binary value.
    EXPECT_EQ(FixedText(2.25, 1), "2.3");
    EXPECT_EQ(FixedText(-2.25, 1), "-2.3");
    EXPECT_EQ(FixedText(0.125, 2), "0.13");
    EXPECT_EQ(FixedText(2.675, 2), "2.67");
    EXPECT_EQ(FixedText(9.96, 1), "10.0");
    EXPECT_EQ(FixedText(99.5, 0), "100");
    EXPECT_EQ(FixedText(-0.04, 1), "0.0");
    EXPECT_EQ(FixedText(0, 2), "0.00");
    EXPECT_EQ(FixedText(1e20, 2), "100000000000000000000.00");
}

}  // namespace
}  // namespace varnel
