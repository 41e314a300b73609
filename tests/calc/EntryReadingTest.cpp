/*
 * Checks how the text of an entry becomes a 32-bit integer or a fault, and what a bad entry does
 * to the calculation. The first table calls ReadTypedEntry directly and compares value or fault.
 * The second hands difficult texts to ComputeTyped, which must report failure through both its
 * outcome and the state it is given.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "EntryReading.h"
#include "TestSupport.h"

namespace waldci {
namespace {

using namespace std::string_literals;

// The text is a std::string so that a NUL inside it survives. Where a digit follows the NUL, the
// literal is split in two, since \05 would be read as a single octal escape.
struct EntryCase {
  const char* name;
  std::string text;
  EntryValue expected;
};

class ReadEntry : public testing::TestWithParam<EntryCase> {};

TEST_P(ReadEntry, ReadsOrSaysWhyNot) {
  const EntryCase& c = GetParam();
  EXPECT_EQ(ReadTypedEntry(c.text), c.expected);
}

constexpr EntryValue Read(std::int32_t value) {
  return EntryValue::Of(value);
}
constexpr EntryValue kNotWhole = EntryValue::Faulty(EntryFault::NotWhole);
constexpr EntryValue kEmpty = EntryValue::Faulty(EntryFault::Empty);
constexpr EntryValue kTooLarge = EntryValue::Faulty(EntryFault::OutOfRange);
// The -1 tells a number below the range from one above it, so the two faults compare as different.
constexpr EntryValue kTooSmall = EntryValue::Faulty(EntryFault::OutOfRange, -1);

// Spaces are skipped in front but refused behind. Hexadecimal digits fill the 32 bits as they
// stand, so $FFFFFFFF is -1, and only a ninth digit after the leading zeros is too large.
// ManyDigitsThenALetter must be NotWhole: a reader that stops at the overflow would miss the
// letter and report the wrong fault. -2147483648 is refused although 32 bits could hold it, so the
// accepted range is symmetric.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadEntry,
    testing::Values(
        EntryCase{"Plain", "25", Read(25)}, EntryCase{"LeadingSpaces", "   25", Read(25)},
        EntryCase{"TrailingSpace", "25 ", kNotWhole}, EntryCase{"Plus", "+25", Read(25)},
        EntryCase{"Minus", "-25", Read(-25)}, EntryCase{"LeadingZeros", "00025", Read(25)},
        EntryCase{"Hex", "$18", Read(24)}, EntryCase{"HexLeadingZeros", "$0018", Read(24)},
        EntryCase{"HexLowerCase", "$ff", Read(255)}, EntryCase{"HexAfterSpaces", "  $18", Read(24)},
        EntryCase{"HexAllOnesIsMinusOne", "$FFFFFFFF", Read(-1)},
        EntryCase{"HexNinthDigit", "$100000000", kTooLarge},
        EntryCase{"HexManyLeadingZeros", "$000000000018", Read(24)},
        EntryCase{"HexBadDigit", "$1G", kNotWhole}, EntryCase{"DollarAlone", "$", kNotWhole},
        EntryCase{"SignThenDollar", "-$18", kNotWhole},
        EntryCase{"PlusThenDollar", "+$18", kNotWhole}, EntryCase{"Empty", "", kEmpty},
        EntryCase{"OnlySpaces", "   ", kEmpty}, EntryCase{"Decimal", "25.0", kNotWhole},
        EntryCase{"Exponent", "1e3", kNotWhole}, EntryCase{"SignThenSpace", "- 25", kNotWhole},
        EntryCase{"SignAlone", "+", kNotWhole}, EntryCase{"TwoSigns", "--25", kNotWhole},
        EntryCase{"Tab", "\t25", kNotWhole}, EntryCase{"Largest", "2147483647", Read(2147483647)},
        EntryCase{"LargestPlusOne", "2147483648", kTooLarge},
        EntryCase{"TenDigitsTooLarge", "21474836470", kTooLarge},
        EntryCase{"ManyDigitsThenALetter", "99999999999x", kNotWhole},
        EntryCase{"MostNegativeIsRefused", "-2147483648", kTooSmall},
        EntryCase{"NegativeLargest", "-2147483647", Read(-2147483647)},
        EntryCase{"EmbeddedNul",
                  "2\0"s
                  "5",
                  kNotWhole},
        EntryCase{"HighBytes", "25\xFF", kNotWhole},
        EntryCase{"FullWidthDigits", "\xEF\xBC\x92\xEF\xBC\x95", kNotWhole},
        EntryCase{"ArabicIndicDigits", "\xD9\xA2\xD9\xA5", kNotWhole}),
    [](const auto& info) { return info.param.name; });

// Whatever the entry holds, the calculation ends quietly in NotComputed.
// A text made when its test runs: copies of a megabyte made while the
// cases are registered would cost every run of the suite, whichever cases
// it runs.
struct HostileText {
  const char* name;
  // A plain function pointer, so the lambdas in the table must not capture anything.
  std::string (*make)();
};

class HostileEntry : public testing::TestWithParam<HostileText> {};

// Each text is tried in both entries, next to an ordinary partner and an ordinary level, so that
// the text alone accounts for the failure.
TEST_P(HostileEntry, GivesNotComputedWithBadEntry) {
  const std::string text = GetParam().make();
  for (bool inSampleSize : {true, false}) {
    // A new state for each pass; otherwise BadEntry set by the first pass would satisfy the check
    // in the second.
    IntervalState state;
    state.ConfidenceLevel = 95;
    const IntervalOutcome outcome =
        inSampleSize ? ComputeTyped(state, text, "56") : ComputeTyped(state, "200", text);
    EXPECT_FALSE(outcome.computed());
    EXPECT_TRUE(state.BadEntry);
  }
}

// The s suffix keeps the NUL at the end of "200\0". As a C string that text would be the valid
// number 200, and the case would test nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, HostileEntry,
    testing::Values(HostileText{"Empty", [] { return ""s; }},
                    HostileText{"Megabyte", [] { return std::string(1 << 20, '7'); }},
                    HostileText{"MegabyteOfSpaces", [] { return std::string(1 << 20, ' '); }},
                    HostileText{"EmbeddedNul", [] { return "200\0"s; }},
                    HostileText{"BytesAbove127", [] { return "\x80\x81\xFE\xFF"s; }},
                    HostileText{"MathematicalDigits",
                                [] { return "\xF0\x9D\x9F\x90\xF0\x9D\x9F\x92"s; }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace waldci
