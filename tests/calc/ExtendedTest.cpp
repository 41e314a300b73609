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
  const Extended huge = Extended::compose(false, kTop, 16383 - 63);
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
  const Extended minusZero = -Extended(0);
  EXPECT_NO_THROW(sqrt(minusZero));
  EXPECT_TRUE(sqrt(minusZero).isZero());
}

TEST(ExtendedParts, ComposeAndDecomposeAreExactInverses) {
  const Extended::Parts parts = Extended::compose(true, 0x8000000000000001ull, -70).decompose();
  EXPECT_TRUE(parts.negative);
  EXPECT_EQ(parts.significand, 0x8000000000000001ull);
  EXPECT_EQ(parts.exponent, -70);

  // A small significand is normalised so that its top bit is set.
  const Extended::Parts two = Extended(2).decompose();
  EXPECT_EQ(two.significand, kTop);
  EXPECT_EQ(two.exponent, -62);

  EXPECT_EQ(Extended(0).decompose().significand, 0u);
}

}  // namespace
}  // namespace waldci
