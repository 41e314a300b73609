#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ComputeInterval.h"
#include "EntryReading.h"

namespace waldci {
namespace {

using namespace std::string_literals;

struct EntryCase {
  const char* name;
  std::string text;
  std::optional<std::int32_t> value;  // empty: unreadable
};

class ReadEntry : public testing::TestWithParam<EntryCase> {};

TEST_P(ReadEntry, ReadsOrRefuses) {
  const EntryCase& c = GetParam();
  EXPECT_EQ(ReadEntryInteger(c.text), c.value);
}

const std::optional<std::int32_t> kUnreadable;

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadEntry,
    testing::Values(
        EntryCase{"Plain", "25", 25}, EntryCase{"LeadingSpaces", "   25", 25},
        EntryCase{"TrailingSpace", "25 ", kUnreadable}, EntryCase{"Plus", "+25", 25},
        EntryCase{"Minus", "-25", -25}, EntryCase{"LeadingZeros", "00025", 25},
        EntryCase{"Hex", "$18", 24}, EntryCase{"HexLeadingZeros", "$0018", 24},
        EntryCase{"HexLowerCase", "$ff", 255}, EntryCase{"HexAfterSpaces", "  $18", 24},
        EntryCase{"HexAllOnesIsMinusOne", "$FFFFFFFF", -1},
        EntryCase{"HexNinthDigit", "$100000000", kUnreadable},
        EntryCase{"HexManyLeadingZeros", "$000000000018", 24},
        EntryCase{"HexBadDigit", "$1G", kUnreadable}, EntryCase{"DollarAlone", "$", kUnreadable},
        EntryCase{"SignThenDollar", "-$18", kUnreadable},
        EntryCase{"PlusThenDollar", "+$18", kUnreadable}, EntryCase{"Empty", "", kUnreadable},
        EntryCase{"OnlySpaces", "   ", kUnreadable}, EntryCase{"Decimal", "25.0", kUnreadable},
        EntryCase{"Exponent", "1e3", kUnreadable}, EntryCase{"SignThenSpace", "- 25", kUnreadable},
        EntryCase{"SignAlone", "+", kUnreadable}, EntryCase{"TwoSigns", "--25", kUnreadable},
        EntryCase{"Tab", "\t25", kUnreadable}, EntryCase{"Largest", "2147483647", 2147483647},
        EntryCase{"LargestPlusOne", "2147483648", kUnreadable},
        EntryCase{"TenDigitsTooLarge", "21474836470", kUnreadable},
        EntryCase{"MostNegativeIsRefused", "-2147483648", kUnreadable},
        EntryCase{"NegativeLargest", "-2147483647", -2147483647},
        EntryCase{"EmbeddedNul",
                  "2\0"s
                  "5",
                  kUnreadable},
        EntryCase{"HighBytes", "25\xFF", kUnreadable},
        EntryCase{"FullWidthDigits", "\xEF\xBC\x92\xEF\xBC\x95", kUnreadable},
        EntryCase{"ArabicIndicDigits", "\xD9\xA2\xD9\xA5", kUnreadable}),
    [](const auto& info) { return info.param.name; });

// Whatever the entry holds, the calculation ends quietly in NotComputed.
class HostileEntry : public testing::TestWithParam<std::pair<const char*, std::string>> {};

TEST_P(HostileEntry, GivesNotComputedWithBadEntry) {
  const std::string& text = GetParam().second;
  for (bool inSampleSize : {true, false}) {
    IntervalState state;
    state.ConfidenceLevel = 95;
    const IntervalOutcome outcome =
        inSampleSize ? ComputeInterval(state, text, "56") : ComputeInterval(state, "200", text);
    EXPECT_FALSE(outcome.computed());
    EXPECT_TRUE(state.BadEntry);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, HostileEntry,
    testing::Values(std::pair{"Empty", ""s}, std::pair{"Megabyte", std::string(1 << 20, '7')},
                    std::pair{"MegabyteOfSpaces", std::string(1 << 20, ' ')},
                    std::pair{"EmbeddedNul", "200\0"s},
                    std::pair{"BytesAbove127", "\x80\x81\xFE\xFF"s},
                    std::pair{"MathematicalDigits", "\xF0\x9D\x9F\x90\xF0\x9D\x9F\x92"s}),
    [](const auto& info) { return info.param.first; });

}  // namespace
}  // namespace waldci
