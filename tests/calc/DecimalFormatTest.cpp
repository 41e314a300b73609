#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "DecimalFormat.h"

namespace waldci {
namespace {

// ±significand × 2^exponent: every binary value the tests need, exactly.
Extended Binary(std::int64_t significand, int exponent) {
  return Extended::compose(significand < 0, static_cast<std::uint64_t>(std::llabs(significand)),
                           exponent);
}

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
        FixedCase{"JustBelowTieGoesDown", Binary((225ll << 40) - 1, -43), 7, 2, "  28.12"},
        FixedCase{"NegativeTieGoesAwayFromZero", Binary(-3, -3), 0, 2, "-0.38"},
        FixedCase{"NegativePadded", Binary(-3, -1), 7, 2, "  -1.50"},
        FixedCase{"NoDecimals", Binary(5, -1), 0, 0, "3"},
        FixedCase{"ManyDecimals", Binary(1, -20), 0, 22, "0.0000009536743164062500"},
        FixedCase{"HugeValue", Binary(1, 100), 0, 2, "1267650600228229401496703205376.00"},
        FixedCase{"TinyValue", Binary(1, -200), 7, 2, "   0.00"},
        FixedCase{"TinyTieBeyondNineteenDecimals", Binary(1, -21), 0, 21,
                  "0.000000476837158203125"}),
    [](const auto& info) { return info.param.name; });

// Rounds an exact decimal expansion half away from zero, digit by digit.
std::string RoundExpansion(const std::string& exact, int decimals) {
  const bool negative = exact[0] == '-';
  std::string digits = exact.substr(negative ? 1 : 0);
  const std::size_t point = digits.find('.');
  std::string integer = digits.substr(0, point);
  std::string fraction = point == std::string::npos ? "" : digits.substr(point + 1);
  fraction.append(static_cast<std::size_t>(decimals) + 1, '0');
  const bool up = fraction[static_cast<std::size_t>(decimals)] >= '5';
  std::string kept = integer + fraction.substr(0, static_cast<std::size_t>(decimals));
  if (up) {
    std::size_t i = kept.size();
    while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
    if (i == 0) {
      kept.insert(0, 1, '1');
    } else {
      ++kept[i - 1];
    }
  }
  const std::size_t intLength = kept.size() - static_cast<std::size_t>(decimals);
  std::string text = (negative ? "-" : "") + kept.substr(0, intLength);
  if (decimals > 0) text += "." + kept.substr(intLength);
  return text;
}

TEST(FormatFixedRandom, AgreesWithTheRoundedExactExpansion) {
  std::mt19937_64 random(2024);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
    const int exponent = static_cast<int>(random() % 200) - 140;
    const int decimals = static_cast<int>(random() % 24);
    const Extended value = Extended::compose(random() & 1, significand, exponent);
    ASSERT_EQ(FormatFixed(value, 0, decimals), RoundExpansion(ExactDecimal(value), decimals))
        << ExactDecimal(value) << " to " << decimals;
  }
}

TEST(ExactDecimalText, HasEveryDigitAndNoTrailingZeros) {
  EXPECT_EQ(ExactDecimal(Extended(0)), "0");
  EXPECT_EQ(ExactDecimal(Extended(200)), "200");
  EXPECT_EQ(ExactDecimal(Binary(-1, -1)), "-0.5");
  EXPECT_EQ(ExactDecimal(Binary(1, -3)), "0.125");
  EXPECT_EQ(ExactDecimal(Binary(3, 64)), "55340232221128654848");
  // 2^-128, the smallest six-byte real: 128 digits after the point.
  const std::string smallest = ExactDecimal(Binary(1, -128));
  EXPECT_EQ(smallest.size(), 130u);
  EXPECT_EQ(smallest.substr(0, 47), "0.000000000000000000000000000000000000002938735");
  EXPECT_EQ(smallest.back(), '5');
}

TEST(FormatIntegerText, IsThePlainDecimalForm) {
  EXPECT_EQ(FormatInteger(0), "0");
  EXPECT_EQ(FormatInteger(95), "95");
  EXPECT_EQ(FormatInteger(-1), "-1");
  EXPECT_EQ(FormatInteger(INT_MAX), "2147483647");
  EXPECT_EQ(FormatInteger(INT_MIN), "-2147483648");
}

}  // namespace
}  // namespace waldci
