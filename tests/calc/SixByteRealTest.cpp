#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Errors.h"
#include "SixByteReal.h"
#include "TestSupport.h"

namespace waldci {
namespace {

// The fields of bit patterns, read by the accessors and built back by pack.
struct FieldsCase {
  SixByteReal value;
  std::uint8_t exponent;
  bool sign;
  std::uint64_t fraction;
};

constexpr FieldsCase kFieldsCases[] = {
    // 0.28 as the core stores it: exponent 127, fraction 0F 5C 28 F5 C3, positive.
    {{{0x7F, 0xC3, 0xF5, 0x28, 0x5C, 0x0F}}, 0x7F, false, 0x0F5C28F5C3},
    // The sign is the top bit of byte 5, above the fraction's top seven bits.
    {{{0x81, 0x01, 0x00, 0x00, 0x00, 0xFF}}, 0x81, true, 0x7F00000001},
    {{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}}, 0xFF, false, SixByteReal::kFractionMask},
    {{{0x01, 0x00, 0x00, 0x00, 0x00, 0x80}}, 0x01, true, 0},
    {{{0x00, 0x00, 0x00, 0x00, 0x00, 0x00}}, 0x00, false, 0},
};

constexpr bool AccessorsReadEveryField() {
  for (const FieldsCase& c : kFieldsCases) {
    if (c.value.exponent() != c.exponent || c.value.sign() != c.sign ||
        c.value.fraction() != c.fraction ||
        c.value.significand() != (SixByteReal::kHiddenBit | c.fraction) ||
        SixByteReal::pack(c.sign, c.exponent, c.fraction) != c.value) {
      return false;
    }
  }
  return true;
}
static_assert(AccessorsReadEveryField());

// pack and the accessors are inverses for every sign, exponent and fraction:
// checked at compile time on a thousand patterns from a fixed sequence.
constexpr bool PackIsTheInverseOfTheAccessors() {
  std::uint64_t state = 20261217;
  for (int i = 0; i < 1000; ++i) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    const auto exponent = static_cast<std::uint8_t>(state >> 56);
    const bool negative = (state >> 55) & 1;
    const std::uint64_t fraction = state & SixByteReal::kFractionMask;
    const SixByteReal packed = SixByteReal::pack(negative, exponent, fraction);
    if (packed.exponent() != exponent || packed.sign() != negative ||
        packed.fraction() != fraction) {
      return false;
    }
  }
  return true;
}
static_assert(PackIsTheInverseOfTheAccessors());

struct WidenCase {
  const char* name;
  const char* bytes;
  bool negative;
  std::uint64_t significand;
  int exponent;
};

class Widen : public testing::TestWithParam<WidenCase> {};

TEST_P(Widen, GivesTheExactValue) {
  const WidenCase& c = GetParam();
  EXPECT_EQ(WidenSixByteReal(FromHex(c.bytes)),
            Extended::compose(c.negative, c.significand, c.exponent));
}

constexpr std::uint64_t kAllFortyBits = SixByteReal::kHiddenBit | SixByteReal::kFractionMask;

INSTANTIATE_TEST_SUITE_P(
    Corners, Widen,
    testing::Values(WidenCase{"Zero", "00 00 00 00 00 00", false, 0, 0},
                    // Exponent 0 means zero whatever the other bits say.
                    WidenCase{"ZeroExponentIgnoresOtherBits", "00 FF FF FF FF FF", false, 0, 0},
                    WidenCase{"One", "81 00 00 00 00 00", false, 1, 0},
                    WidenCase{"MinusOne", "81 00 00 00 00 80", true, 1, 0},
                    WidenCase{"SampleSize200", "88 00 00 00 00 48", false, 200, 0},
                    WidenCase{"Smallest", "01 00 00 00 00 00", false, 1, -128},
                    WidenCase{"Largest", "FF FF FF FF FF 7F", false, kAllFortyBits, 126 - 39},
                    WidenCase{"LowestFractionBit", "81 01 00 00 00 00", false,
                              SixByteReal::kHiddenBit + 1, -39}),
    [](const auto& info) { return info.param.name; });

struct NarrowCase {
  const char* name;
  bool negative;
  std::uint64_t significand;
  int exponent;
  const char* bytes;
};

class Narrow : public testing::TestWithParam<NarrowCase> {};

TEST_P(Narrow, RoundsToFortyBitsTiesAwayFromZero) {
  const NarrowCase& c = GetParam();
  EXPECT_EQ(ToHex(NarrowToSixByteReal(Extended::compose(c.negative, c.significand, c.exponent))),
            c.bytes);
}

// An extended significand's leading bit, and the highest of the 24 bits below
// the 40 that a six-byte real keeps.
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr std::uint64_t kFirstCutBit = kTop >> SixByteReal::kSignificandBits;

INSTANTIATE_TEST_SUITE_P(
    Corners, Narrow,
    testing::Values(
        NarrowCase{"Zero", false, 0, 0, "00 00 00 00 00 00"},
        NarrowCase{"NegativeZero", true, 0, 0, "00 00 00 00 00 00"},
        NarrowCase{"One", false, kTop, -63, "81 00 00 00 00 00"},
        // Only the first cut bit decides: a tie goes up, away from zero.
        NarrowCase{"TieGoesUp", false, kTop | kFirstCutBit, -63, "81 01 00 00 00 00"},
        NarrowCase{"NegativeTieGoesDown", true, kTop | kFirstCutBit, -63, "81 01 00 00 00 80"},
        NarrowCase{"JustBelowHalfIsCut", false, kTop | (kFirstCutBit - 1), -63,
                   "81 00 00 00 00 00"},
        // Round to nearest even would keep an even 40-bit value here; this format goes up.
        NarrowCase{"TieOnEvenStillGoesUp", false, kTop | (kFirstCutBit << 2) | kFirstCutBit, -63,
                   "81 03 00 00 00 00"},
        NarrowCase{"CarryRaisesExponent", false, ~std::uint64_t{0}, -63, "82 00 00 00 00 00"},
        NarrowCase{"Smallest", false, kTop, -63 - 128, "01 00 00 00 00 00"},
        NarrowCase{"BelowSmallestIsZero", false, kTop, -63 - 129, "00 00 00 00 00 00"},
        NarrowCase{"NegativeBelowSmallestIsPlusZero", true, kTop, -63 - 129, "00 00 00 00 00 00"},
        NarrowCase{"RoundingUpIntoRange", false, ~std::uint64_t{0}, -63 - 129, "01 00 00 00 00 00"},
        NarrowCase{"Largest", false, kAllFortyBits << (64 - SixByteReal::kSignificandBits),
                   126 - 63, "FF FF FF FF FF 7F"}),
    [](const auto& info) { return info.param.name; });

TEST(NarrowOverflow, BeyondTheLargestValueRaises) {
  EXPECT_THROW(NarrowToSixByteReal(Extended::compose(false, kTop, 127 - 63)), OverflowError);
  // Rounds up from just below 2^127 to 2^127.
  EXPECT_THROW(NarrowToSixByteReal(Extended::compose(false, ~std::uint64_t{0}, 126 - 63)),
               OverflowError);
}

TEST(SixByteRealRoundTrip, EveryNonZeroPatternSurvivesWidenAndNarrow) {
  std::mt19937_64 random(1332);
  for (int i = 0; i < 100000; ++i) {
    const auto exponent = static_cast<std::uint8_t>(1 + random() % 255);
    const SixByteReal value =
        SixByteReal::pack(random() & 1, exponent, random() & SixByteReal::kFractionMask);
    ASSERT_EQ(NarrowToSixByteReal(WidenSixByteReal(value)), value);
  }
}

// A double holds every six-byte real: converted from the bits, it is the
// widened value exactly, for every exponent and random fractions.
TEST(SixByteRealToDouble, IsTheExactValue) {
  std::mt19937_64 random(1332);
  for (int exponent = 0; exponent < 256; ++exponent) {
    for (int i = 0; i < 64; ++i) {
      const SixByteReal value = SixByteReal::pack(random() & 1, static_cast<std::uint8_t>(exponent),
                                                  random() & SixByteReal::kFractionMask);
      const double converted = SixByteRealToDouble(value);
      const Extended::Parts parts = WidenSixByteReal(value).decompose();
      EXPECT_EQ(DoubleBits::of(converted).parts(), value.isZero() ? Extended::Parts{} : parts)
          << exponent;
    }
  }
}

TEST(SixByteRealIntegers, EverySigned32BitIntegerIsHeldExactly) {
  for (std::int64_t n : {std::int64_t{-2147483647} - 1, std::int64_t{-1}, std::int64_t{24},
                         std::int64_t{16777217}, std::int64_t{2147483647}}) {
    EXPECT_EQ(WidenSixByteReal(NarrowToSixByteReal(Extended(n))), Extended(n)) << n;
  }
}

// The entries are stored without a floating-point step: the same bytes as
// narrowing their extended value, for every power of two, its neighbours,
// the ends of the range and random integers.
TEST(SixByteRealIntegers, StoredDirectlyAsNarrowingStoresThem) {
  std::vector<std::int32_t> integers = {0, 1, -1, 2147483647, -2147483647 - 1};
  for (int bit = 1; bit < 31; ++bit) {
    const std::int32_t power = std::int32_t{1} << bit;
    for (std::int32_t n : {power - 1, power, power + 1}) {
      integers.push_back(n);
      integers.push_back(-n);
    }
  }
  std::mt19937 random(1332);
  for (int i = 0; i < 10000; ++i) integers.push_back(static_cast<std::int32_t>(random()));
  for (std::int32_t n : integers) {
    ASSERT_EQ(SixByteReal::ofInteger(n), NarrowToSixByteReal(Extended(n))) << n;
  }
}

}  // namespace
}  // namespace waldci
