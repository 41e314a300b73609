/*
 * Checks how a double is split into sign, 64-bit significand and exponent, and how it is put
 * together again. The table runs each value through parts() and, for normal numbers, back through
 * exact(). The later tests look at the raw bit fields and at the values exact() must refuse.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "DoubleBits.h"

namespace waldci {
namespace {

struct PartsCase {
  const char* name;
  double value;
  ExtendedParts parts;  // value = ±significand × 2^exponent, the top bit set
};

class DoubleParts : public testing::TestWithParam<PartsCase> {};

TEST_P(DoubleParts, AreTheExactValue) {
  const PartsCase& c = GetParam();
  EXPECT_EQ(DoubleBits::of(c.value).parts(), c.parts);
  // And back, where a double holds the value.
  const std::optional<DoubleBits> back =
      DoubleBits::exact(c.parts.negative, c.parts.significand, c.parts.exponent);
  // Zero and subnormals are left out of the way back: exact() gives nothing below the normal
  // numbers, and zero has no significand with its top bit set.
  if (c.value != 0 && std::fpclassify(c.value) != FP_SUBNORMAL) {
    // Stops the test before an empty optional is dereferenced.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->value(), c.value);
  }
}

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

// For MinusThree, 3 is binary 11, so the two top bits are set and the exponent is 1 - 63 = -62.
// Largest has 53 one bits above 11 zero bits, which gives 0xFFFFFFFFFFFFF800.
INSTANTIATE_TEST_SUITE_P(
    Values, DoubleParts,
    testing::Values(
        PartsCase{"Zero", 0.0, {}}, PartsCase{"One", 1.0, {false, kTop, -63}},
        PartsCase{"MinusThree", -3.0, {true, kTop | kTop >> 1, -62}},
        PartsCase{"Tenth", 0.1, {false, 0xCCCCCCCCCCCCD000, -67}},
        PartsCase{
            "Largest", std::numeric_limits<double>::max(), {false, 0xFFFFFFFFFFFFF800, 1024 - 64}},
        PartsCase{"SmallestNormal", std::numeric_limits<double>::min(), {false, kTop, -1022 - 63}},
        // Subnormals normalised.
        PartsCase{"SmallestSubnormal",
                  std::numeric_limits<double>::denorm_min(),
                  {false, kTop, -1074 - 63}}),
    [](const auto& info) { return info.param.name; });

// 2 is 1.0 × 2^1, so the stored exponent is 1 + 1023 = 1024 and the fraction is zero. Negative
// zero must count as zero although its sign bit is set.
TEST(DoubleBits, FieldsOfBitPatterns) {
  const DoubleBits minusTwo = DoubleBits::of(-2.0);
  EXPECT_TRUE(minusTwo.sign());
  EXPECT_EQ(minusTwo.exponent(), 1024);
  EXPECT_EQ(minusTwo.fraction(), 0u);
  EXPECT_EQ(DoubleBits::pack(true, 1024, 0).value(), -2.0);
  EXPECT_TRUE(DoubleBits::of(-0.0).isZero());
  EXPECT_FALSE(DoubleBits::of(std::numeric_limits<double>::infinity()).isFinite());
}

TEST(DoubleBits, ExactOnlyWhereADoubleHoldsTheValue) {
  // 54 significant bits, beyond the range, below the normal numbers.
  EXPECT_FALSE(DoubleBits::exact(false, (std::uint64_t{1} << 53) + 1, 0));
  EXPECT_FALSE(DoubleBits::exact(false, 1, 1024));
  // 2^-1023 could be held as a subnormal double, but exact() gives normal numbers only, and the
  // smallest of those is 2^-1022.
  EXPECT_FALSE(DoubleBits::exact(false, 1, -1023));
  EXPECT_EQ(DoubleBits::exact(false, (std::uint64_t{1} << 53) - 1, 0)->value(), 9007199254740991.0);
  EXPECT_EQ(DoubleBits::exact(true, 3, -1)->value(), -1.5);
}

}  // namespace
}  // namespace waldci
