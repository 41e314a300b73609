#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "ShortestDouble.h"

namespace waldci {
namespace {

std::string byToChars(double value) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string byPrintf(double value) {
  char text[kShortestDoubleMaxLength];
  return std::string(text, WriteShortestDoubleByPrintf(text, value));
}

std::string shortest(double value) {
  char text[kShortestDoubleMaxLength];
  return std::string(text, WriteShortestDouble(text, value));
}

// The texts as they are, for the corners where the choice of digits or of
// notation could go either way.
TEST(ShortestDoubleTest, CornersAsTheStandardWritesThem) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "-0"},
      {1.0, "1"},
      {100.0, "100"},
      {0.1, "0.1"},
      {21.934782608695652, "21.934782608695652"},
      {1e-3, "0.001"},  // fixed and scientific both five characters: fixed
      {1e-4, "1e-04"},
      {123456.0, "123456"},
      {1e5, "1e+05"},  // six digits against five characters
      {1e22, "1e+22"},
      {5e-324, "5e-324"},                                      // the smallest subnormal
      {-2.2250738585072014e-308, "-2.2250738585072014e-308"},  // the longest text
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {9007199254740993.0, "9007199254740992"},  // 2^53 + 1 is not a double
      {36028797018963968.0,
       "36028797018963968"},  // exact in as many characters as 3602879701896397e1
      {0.3, "0.3"},
      {2.0 / 3.0, "0.6666666666666666"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(byPrintf(c.value), c.text) << c.text;
    EXPECT_EQ(shortest(c.value), c.text) << c.text;
  }
}

// Every power of two: below each the doubles are twice as dense as above,
// so the shortest text may lie on the far side of the nearest one.
TEST(ShortestDoubleTest, EveryPowerOfTwoAsStdToChars) {
  for (int exponent = -1074; exponent <= 1023; ++exponent) {
    const double value = std::ldexp(1.0, exponent);
    ASSERT_EQ(byPrintf(value), byToChars(value)) << "2^" << exponent;
  }
}

// Seeded doubles of every magnitude, and the kind the compared intervals
// give: percentages between 0 and 100, and short decimals near them.
TEST(ShortestDoubleTest, SeededDoublesAsStdToChars) {
  std::mt19937_64 random(20240517);
  std::uniform_real_distribution<double> percent(0.0, 100.0);
  for (int i = 0; i < 30000; ++i) {
    double value = std::bit_cast<double>(random());
    if (!std::isfinite(value)) continue;
    ASSERT_EQ(byPrintf(value), byToChars(value)) << std::hexfloat << value;
    value = percent(random);
    ASSERT_EQ(byPrintf(value), byToChars(value)) << std::hexfloat << value;
    value = std::round(value * 1000) / 1000;
    ASSERT_EQ(byPrintf(value), byToChars(value)) << std::hexfloat << value;
  }
}

}  // namespace
}  // namespace waldci
