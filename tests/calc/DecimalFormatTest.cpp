/*
 * Checks the texts of FormatFixed and ExactDecimal against results worked out by hand. The inputs
 * are built from an integer and a power of two, so a tie really is a tie and no decimal literal is
 * rounded on the way in. One table covers rounding, padding and sign, and separate tests cover the
 * refusals and the full decimal expansion.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "DecimalFormat.h"
#include "TestSupport.h"

namespace waldci {
namespace {

// ±significand × 2^exponent: every binary value the tests need, exactly.
Extended Binary(std::int64_t significand, int exponent) {
  // The sign is passed apart from the magnitude. llabs overflows for the most negative 64-bit
  // integer, so no case may use it; a significand above the signed range has to call compose
  // directly.
  return Extended::compose(significand < 0, static_cast<std::uint64_t>(std::llabs(significand)),
                           exponent);
}

// The name becomes part of the test's name, so it must be unique in the table and made of letters
// and digits. The text is the whole result, leading blanks included.
struct FixedCase {
  const char* name;
  Extended value;
  int width;
  int decimals;
  const char* text;
};

class FormatFixedCases : public testing::TestWithParam<FixedCase> {};

TEST_P(FormatFixedCases, RoundsHalfAwayFromZeroAndPads) {
  const FixedCase& c = GetParam();
  EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.text);
}

// For TieGoesUp, 225 / 8 = 28.125; with two decimals that is 2812.5 hundredths, which rounds to
// 2813 and gives 28.13. These are five characters, so width 7 puts two blanks in front.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatFixedCases,
    testing::Values(
        FixedCase{"TieGoesUp", Binary(225, -3), 7, 2, "  28.13"},            // 28.125
        FixedCase{"SmallTieGoesUp", Binary(1, -3), 0, 2, "0.13"},            // 0.125
        FixedCase{"CarryIntoNewDigit", Binary(51199, -9), 7, 2, " 100.00"},  // 99.998046875
        FixedCase{"ThreeBlanksBelowTen", Binary(1, -8), 7, 2, "   0.00"},    // 0.00390625
        FixedCase{"WidthReached", Binary(2469, -1), 7, 2, "1234.50"},
        FixedCase{"LongerThanWidthIsNotCut", Binary(24691, -1), 7, 2, "12345.50"},
        FixedCase{"Zero", Extended(0), 6, 2, "  0.00"},
        FixedCase{"NegativeZeroHasNoSign", Extended(0) * Extended(-1), 0, 2, "0.00"},
        FixedCase{"JustBelowTieGoesDown", Binary((225ll << 40) - 1, -43), 7, 2, "  28.12"},
        FixedCase{"NegativeTieGoesAwayFromZero", Binary(-3, -3), 0, 2, "-0.38"},
        FixedCase{"NegativePadded", Binary(-3, -1), 7, 2, "  -1.50"},
        FixedCase{"OneDecimal", Binary(5, -2), 0, 1, "1.3"},
        // 2^-20 has 20 decimals: the last one is a 5, a tie.
        FixedCase{"MostDecimals", Binary(1, -20), 0, 19, "0.0000009536743164063"},
        FixedCase{"TinyValue", Binary(1, -60), 7, 2, "   0.00"},
        FixedCase{"FarBelowOneHalf", Binary(1, -200), 0, 2, "0.00"},
        // (2^64 − 1) × 2^-128 × 10^19 is about 0.54: the smallest shift that still rounds up.
        FixedCase{"HalfAtTheEndOfTheShift", Extended::compose(false, ~std::uint64_t{0}, -128), 0,
                  19, "0.0000000000000000001"},
        // The largest rounded magnitude that fits 64 bits: 2^64 − 1 tenths.
        FixedCase{"LargestInRange", Binary(3689348814741910323, -1), 0, 1,
                  "1844674407370955161.5"}),
    [](const auto& info) { return info.param.name; });

// The first two calls fail on the number of decimals, one below and one above the accepted range;
// the others fail on the size of the scaled value.
TEST(FormatFixedRange, RefusesWhatItCannotHold) {
  EXPECT_THROW(FormatFixed(Extended(1), 0, 0), std::invalid_argument);
  EXPECT_THROW(FormatFixed(Extended(1), 0, kMaxFixedDecimals + 1), std::invalid_argument);
  // 2^63 with one decimal: 2^63 × 10 does not fit 64 bits.
  EXPECT_THROW(FormatFixed(Binary(1, 63), 0, 1), std::invalid_argument);
  // 2^100 is beyond 64 bits even before it is scaled by 100.
  EXPECT_THROW(FormatFixed(Binary(1, 100), 0, 2), std::invalid_argument);
  // 1844674407370955161.75 with one decimal rounds to 2^64 + 2 tenths.
  EXPECT_THROW(FormatFixed(Binary(7378697629483820647, -2), 0, 1), std::invalid_argument);
}

TEST(ExactDecimalText, HasEveryDigitAndNoTrailingZeros) {
  EXPECT_EQ(ExactDecimal(Extended(0)), "0");
  EXPECT_EQ(ExactDecimal(Extended(200)), "200");
  EXPECT_EQ(ExactDecimal(Binary(-1, -1)), "-0.5");
  EXPECT_EQ(ExactDecimal(Binary(1, -3)), "0.125");
  EXPECT_EQ(ExactDecimal(Binary(3, 64)), "55340232221128654848");
  // 2^-128, the smallest six-byte real: 128 digits after the point.
  const std::string smallest = ExactDecimal(Binary(1, -128));
  // 130 characters are the zero, the point and 128 digits. The value is about 2.938735 × 10^-39,
  // so 38 zeros follow the point before the first other digit. The last digit is a 5 because
  // 2^-128 = 5^128 / 10^128, and a power of 5 ends in 5.
  EXPECT_EQ(smallest.size(), 130u);
  EXPECT_EQ(smallest.substr(0, 47), "0.000000000000000000000000000000000000002938735");
  EXPECT_EQ(smallest.back(), '5');
}

}  // namespace
}  // namespace waldci
