#include <gtest/gtest.h>

#include "Errors.h"
#include "Extended.h"

namespace waldci {
namespace {

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

Extended PowerOfTwo(int exponent) {
  return Extended::compose(false, 1, exponent);
}

TEST(ExtendedRounding, EachStepRoundsToSixtyFourBitsTiesToEven) {
  const Extended one(1);
  // 1 + 2^-64 is half an ulp above 1: the tie goes to the even neighbour, 1.
  EXPECT_EQ(one + PowerOfTwo(-64), one);
  // 1 + 3 × 2^-64 lies halfway between 1 + 2^-63 and 1 + 2^-62: even is 1 + 2^-62.
  EXPECT_EQ(one + Extended::compose(false, 3, -64), one + PowerOfTwo(-62));
  // A double would already lose 2^-60; extended keeps it.
  EXPECT_NE(one + PowerOfTwo(-60), one);
  // 1/3 carries 64 significant bits: 0xAAAA...AB × 2^-65.
  EXPECT_EQ(Extended(1) / Extended(3), Extended::compose(false, 0xAAAAAAAAAAAAAAABull, -65));
}

TEST(ExtendedRounding, SquareRootIsCorrectlyRounded) {
  EXPECT_EQ(sqrt(Extended(144)), Extended(12));
  // √2 = 0xB504F333F9DE6484.59... × 2^-63: the fraction is below one half, so it rounds down.
  EXPECT_EQ(sqrt(Extended(2)), Extended::compose(false, 0xB504F333F9DE6484ull, -63));
}

TEST(ExtendedErrors, OperationsWithoutAFiniteResultRaiseTypedErrors) {
  EXPECT_THROW(sqrt(Extended(-1)), InvalidOperationError);
  EXPECT_THROW(Extended(0) / Extended(0), InvalidOperationError);
  EXPECT_THROW(Extended(1) / Extended(0), DivisionByZeroError);
  EXPECT_THROW(Extended(-1) / Extended(0), DivisionByZeroError);
  // The largest power of two of the format.
  const Extended huge = Extended::compose(
      false, kTop, ExtendedBits::kMaxFiniteExponent - ExtendedBits::kExponentBias - 63);
  EXPECT_THROW(huge * Extended(2), OverflowError);
  EXPECT_THROW(huge + huge, OverflowError);
  EXPECT_THROW(Extended::compose(false, 1, 20000), OverflowError);
}

TEST(ExtendedErrors, MessagesAreTheOnesTheUserReads) {
  try {
    sqrt(Extended(-3));
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "Invalid floating point operation");
    EXPECT_STREQ(error.kind(), "InvalidOperationError");
  }
}

TEST(ExtendedEdges, SquareRootOfNegativeZeroIsNoError) {
  const Extended minusZero = Extended(0) * Extended(-1);
  ASSERT_EQ(minusZero.bits(), ExtendedBits::pack(true, 0, 0));
  EXPECT_EQ(sqrt(minusZero).bits(), ExtendedBits::pack(true, 0, 0));
}

// Bit patterns of the 80-bit format and the values they hold.
struct BitsCase {
  const char* name;
  ExtendedBits bits;
  ExtendedParts parts;
};

constexpr int kBias = ExtendedBits::kExponentBias;

constexpr BitsCase kBitsCases[] = {
    {"Zero", {0, 0x0000}, {false, 0, 0}},
    {"One", {kTop, 0x3FFF}, {false, kTop, -63}},
    {"MinusTwo", {kTop, 0xC000}, {true, kTop, -62}},
    {"OneThird", {0xAAAAAAAAAAAAAAABu, 0x3FFD}, {false, 0xAAAAAAAAAAAAAAABu, -65}},
    {"Largest", {~std::uint64_t{0}, 0x7FFE}, {false, ~std::uint64_t{0}, 0x7FFE - kBias - 63}},
    {"SmallestNormal", {kTop, 0x0001}, {false, kTop, 1 - kBias - 63}},
    // A subnormal has no leading bit and the exponent of the smallest normal.
    {"SmallestSubnormal", {1, 0x0000}, {false, kTop, 1 - kBias - 63 - 63}},
    {"NegativeSubnormal", {kTop >> 1, 0x8000}, {true, kTop, 1 - kBias - 63 - 1}},
};

constexpr bool PartsAndFieldsMatchTheBits() {
  for (const BitsCase& c : kBitsCases) {
    if (c.bits.parts() != c.parts) return false;
    if (c.bits.sign() != c.parts.negative) return false;
    if (ExtendedBits::pack(c.bits.sign(), c.bits.exponent(), c.bits.significand) != c.bits) {
      return false;
    }
    // A normal number's bits come back from its parts; a subnormal's do not.
    const std::optional<ExtendedBits> normal =
        ExtendedBits::normal(c.parts.negative, c.parts.significand, c.parts.exponent);
    const bool subnormal = c.bits.exponent() == 0 && c.bits.significand != 0;
    if (subnormal ? normal.has_value() : normal != c.bits) return false;
  }
  return true;
}
static_assert(PartsAndFieldsMatchTheBits());

class ExtendedLayout : public testing::TestWithParam<BitsCase> {};

// The native long double holds the same fields at the same places.
TEST_P(ExtendedLayout, ComposeStoresTheseBits) {
  const BitsCase& c = GetParam();
  const Extended value = Extended::compose(c.parts.negative, c.parts.significand, c.parts.exponent);
  EXPECT_EQ(value.bits(), c.bits);
  EXPECT_EQ(value.decompose(), c.parts);
}

INSTANTIATE_TEST_SUITE_P(Patterns, ExtendedLayout, testing::ValuesIn(kBitsCases),
                         [](const auto& info) { return info.param.name; });

TEST(ExtendedParts, ComposeNormalisesTheSignificand) {
  // A small significand is normalised so that its top bit is set.
  EXPECT_EQ(Extended::compose(false, 3, 5).decompose(),
            (ExtendedParts{false, 3 * (kTop >> 1), -57}));
  EXPECT_EQ(Extended(2).decompose(), (ExtendedParts{false, kTop, -62}));
  EXPECT_EQ(Extended::compose(true, 0x8000000000000001u, -70).decompose(),
            (ExtendedParts{true, 0x8000000000000001u, -70}));
}

}  // namespace
}  // namespace waldci
