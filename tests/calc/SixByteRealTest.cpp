#include <gtest/gtest.h>

#include <random>

#include "Errors.h"
#include "SixByteReal.h"
#include "TestSupport.h"

namespace waldci {
namespace {

TEST(SixByteRealFields, ReadFromBitPatterns) {
  // 0.28 as the core stores it: exponent 127, fraction 0F 5C 28 F5 C3, positive.
  const SixByteReal value = FromHex("7F C3 F5 28 5C 0F");
  EXPECT_EQ(value.exponent(), 0x7F);
  EXPECT_FALSE(value.sign());
  EXPECT_EQ(value.fraction(), 0x0F5C28F5C3u);

  const SixByteReal negative = FromHex("81 01 00 00 00 FF");
  EXPECT_TRUE(negative.sign());
  EXPECT_EQ(negative.fraction(), 0x7F00000001u);
}

TEST(SixByteRealFields, PackIsTheInverseOfTheAccessors) {
  std::mt19937_64 random(20261217);
  for (int i = 0; i < 1000; ++i) {
    const auto exponent = static_cast<std::uint8_t>(random());
    const bool negative = random() & 1;
    const std::uint64_t fraction = random() & SixByteReal::kFractionMask;
    const SixByteReal packed = SixByteReal::pack(negative, exponent, fraction);
    EXPECT_EQ(packed.exponent(), exponent);
    EXPECT_EQ(packed.sign(), negative);
    EXPECT_EQ(packed.fraction(), fraction);
  }
}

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

constexpr std::uint64_t kAllFortyBits = (std::uint64_t{1} << 40) - 1;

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
                    WidenCase{"LowestFractionBit", "81 01 00 00 00 00", false, (1ull << 39) + 1,
                              -39}),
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

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr std::uint64_t kFirstCutBit = std::uint64_t{1} << 23;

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
        NarrowCase{"TieOnEvenStillGoesUp", false, kTop | (std::uint64_t{1} << 25) | kFirstCutBit,
                   -63, "81 03 00 00 00 00"},
        NarrowCase{"CarryRaisesExponent", false, ~std::uint64_t{0}, -63, "82 00 00 00 00 00"},
        NarrowCase{"Smallest", false, kTop, -63 - 128, "01 00 00 00 00 00"},
        NarrowCase{"BelowSmallestIsZero", false, kTop, -63 - 129, "00 00 00 00 00 00"},
        NarrowCase{"NegativeBelowSmallestIsPlusZero", true, kTop, -63 - 129, "00 00 00 00 00 00"},
        NarrowCase{"RoundingUpIntoRange", false, ~std::uint64_t{0}, -63 - 129, "01 00 00 00 00 00"},
        NarrowCase{"Largest", false, kAllFortyBits << 24, 126 - 63, "FF FF FF FF FF 7F"}),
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

TEST(SixByteRealIntegers, EverySigned32BitIntegerIsHeldExactly) {
  for (std::int64_t n : {std::int64_t{-2147483647} - 1, std::int64_t{-1}, std::int64_t{24},
                         std::int64_t{16777217}, std::int64_t{2147483647}}) {
    EXPECT_EQ(WidenSixByteReal(NarrowToSixByteReal(Extended(n))), Extended(n)) << n;
  }
}

}  // namespace
}  // namespace waldci
