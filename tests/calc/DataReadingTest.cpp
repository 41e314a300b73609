/*
 * Checks how text and numbers from data become counts and confidence levels. ReadCount takes text
 * and CountOf a double or a 64-bit integer; both give an EntryValue that holds either a whole
 * number or the reason there is none, so the same expected constants serve all three tables.
 * ReadLevel sorts a level into tabled, other, missing or invalid, and IsMissingValue is tested
 * directly on the spellings that stand for no value. The decimal mark is passed in by the caller,
 * not guessed from the text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "DataReading.h"

namespace waldci {
namespace {

using namespace std::string_literals;

constexpr EntryValue Read(std::int32_t value) {
  return EntryValue::Of(value);
}
constexpr EntryValue kMissing = EntryValue::Faulty(EntryFault::Missing);
constexpr EntryValue kNotANumber = EntryValue::Faulty(EntryFault::NotANumber);
constexpr EntryValue kNotWhole = EntryValue::Faulty(EntryFault::NotWhole);
constexpr EntryValue kTooLarge = EntryValue::Faulty(EntryFault::OutOfRange);
// Shares the fault OutOfRange with kTooLarge; the -1 goes with values below the range.
constexpr EntryValue kTooSmall = EntryValue::Faulty(EntryFault::OutOfRange, -1);

struct CountCase {
  const char* name;
  // A std::string and not a const char*, because the EmbeddedNul row has a zero byte in the middle
  // and its length must survive. That literal is written in two pieces, since the zeros that
  // follow would otherwise be taken into the octal escape.
  std::string text;
  EntryValue expected;
  DecimalMark mark = DecimalMark::Point;
};

class ReadCountAsWritten : public testing::TestWithParam<CountCase> {};

TEST_P(ReadCountAsWritten, GivesTheWholeNumberOrWhyNot) {
  const CountCase& c = GetParam();
  EXPECT_EQ(ReadCount(c.text, c.mark), c.expected);
}

// The range is symmetric, so -2147483648 is refused although an int32 could hold it. A fraction is
// reported before the range: 2147483648.5 is not whole, rather than too large. Digits count
// exactly, however many there are; a double would lose the 1e-22 in TinyFraction and read 200.
// Exponents too long for any integer type still end on the right side, too large for a plus and
// not whole for a minus. A lone point is a missing value, but a point with a sign is no number.
INSTANTIATE_TEST_SUITE_P(
    Spellings, ReadCountAsWritten,
    testing::Values(
        // As R, pandas and spreadsheets write whole numbers.
        CountCase{"Plain", "200", Read(200)}, CountCase{"Plus", "+200", Read(200)},
        CountCase{"Blanks", " 200 ", Read(200)}, CountCase{"Tabs", "\t200\t", Read(200)},
        CountCase{"PandasFloat", "200.0", Read(200)}, CountCase{"Exponent", "2e2", Read(200)},
        CountCase{"RExponent", "1e+05", Read(100000)}, CountCase{"UpperE", "1E5", Read(100000)},
        CountCase{"FractionTimesPower", "1.5e1", Read(15)},
        CountCase{"ManyTrailingZeros", "200.000000000000000000000000", Read(200)},
        CountCase{"ManyLeadingZeros", "0000000000000000000000000200", Read(200)},
        CountCase{"PointAtEnd", "200.", Read(200)}, CountCase{"Zero", "0", Read(0)},
        CountCase{"NegativeZero", "-0.0", Read(0)}, CountCase{"Negative", "-25", Read(-25)},
        CountCase{"Largest", "2147483647", Read(2147483647)},
        CountCase{"LargestAsExponent", "2.147483647e9", Read(2147483647)},
        CountCase{"DecimalComma", "200,0", Read(200), DecimalMark::Comma},
        // Missing values, as data tools mark them.
        CountCase{"Empty", "", kMissing}, CountCase{"Blank", "   ", kMissing},
        CountCase{"RMissing", "NA", kMissing}, CountCase{"PandasNaN", "NaN", kMissing},
        CountCase{"LowerNan", "nan", kMissing}, CountCase{"Dot", ".", kMissing},
        CountCase{"PandasNA", "<NA>", kMissing}, CountCase{"Null", "NULL", kMissing},
        CountCase{"SpreadsheetNA", "#N/A", kMissing}, CountCase{"BlanksAroundNA", " NA ", kMissing},
        // Numbers that are not whole, or beyond the range.
        CountCase{"Fraction", "2.5", kNotWhole}, CountCase{"SmallExponent", "1e-2", kNotWhole},
        CountCase{"TinyFraction", "200.0000000000000000000001", kNotWhole},
        CountCase{"FractionBeyondRange", "2147483648.5", kNotWhole},
        CountCase{"AboveLargest", "2147483648", kTooLarge},
        CountCase{"BelowSmallest", "-2147483648", kTooSmall},
        CountCase{"HugeExponent", "1e999999999999999999999", kTooLarge},
        CountCase{"TinyExponent", "1e-999999999999999999999", kNotWhole},
        CountCase{"ManyDigits", std::string(300, '9'), kTooLarge},
        CountCase{"Infinity", "Inf", kTooLarge}, CountCase{"NegativeInfinity", "-inf", kTooSmall},
        // No number at all.
        CountCase{"Word", "abc", kNotANumber}, CountCase{"Hexadecimal", "$18", kNotANumber},
        CountCase{"TwoPoints", "1.2.3", kNotANumber}, CountCase{"PointAlone", "+.", kNotANumber},
        CountCase{"ExponentWithoutDigits", "2e", kNotANumber},
        CountCase{"BlankInside", "2 00", kNotANumber}, CountCase{"Grouping", "1,000", kNotANumber},
        CountCase{"CommaWithoutTheOption", "200,0", kNotANumber},
        CountCase{"PointWithTheCommaOption", "200.0", kNotANumber, DecimalMark::Comma},
        CountCase{"EmbeddedNul",
                  "2\0"s
                  "00",
                  kNotANumber},
        CountCase{"FullWidthDigits", "\xEF\xBC\x92\xEF\xBC\x95", kNotANumber}),
    [](const auto& info) { return info.param.name; });

// A count held as a number reads as its decimal text would.
struct NumberCountCase {
  const char* name;
  double real;
  EntryValue expected;
};

class CountOfReal : public testing::TestWithParam<NumberCountCase> {};

TEST_P(CountOfReal, ReadsAsItsTextWould) {
  EXPECT_EQ(CountOf(GetParam().real), GetParam().expected);
}

// These rows mirror the text table: 2147483648.5 is exact in a double and again counts as not
// whole before it counts as too large. 5e-324 is the smallest positive double, so it must not be
// taken for 0. NaN is a missing value, while the infinities are out of range on their own side.
INSTANTIATE_TEST_SUITE_P(
    Numbers, CountOfReal,
    testing::Values(
        NumberCountCase{"Whole", 200.0, Read(200)}, NumberCountCase{"NegativeZero", -0.0, Read(0)},
        NumberCountCase{"Negative", -25.0, Read(-25)},
        NumberCountCase{"Largest", 2147483647.0, Read(2147483647)},
        NumberCountCase{"Smallest", -2147483647.0, Read(-2147483647)},
        NumberCountCase{"AboveLargest", 2147483648.0, kTooLarge},
        NumberCountCase{"BelowSmallest", -2147483648.0, kTooSmall},
        NumberCountCase{"FractionBeyondRange", 2147483648.5, kNotWhole},
        NumberCountCase{"Fraction", 200.5, kNotWhole}, NumberCountCase{"Tiny", 5e-324, kNotWhole},
        NumberCountCase{"Huge", 1e300, kTooLarge}, NumberCountCase{"Infinity", HUGE_VAL, kTooLarge},
        NumberCountCase{"NegativeInfinity", -HUGE_VAL, kTooSmall},
        NumberCountCase{"NaN", std::nan(""), kMissing}),
    [](const auto& info) { return info.param.name; });

TEST(CountOfInteger, TakesTheRangeOfAnEntry) {
  EXPECT_EQ(CountOf(std::int64_t{200}), Read(200));
  EXPECT_EQ(CountOf(std::int64_t{-2147483647}), Read(-2147483647));
  EXPECT_EQ(CountOf(std::int64_t{2147483648}), kTooLarge);
  EXPECT_EQ(CountOf(std::int64_t{-2147483648}), kTooSmall);
  // The range has to be checked before narrowing: the low 32 bits of INT64_MAX read as -1 and
  // those of INT64_MIN as 0, and both would pass for counts.
  EXPECT_EQ(CountOf(INT64_MAX), kTooLarge);
  EXPECT_EQ(CountOf(INT64_MIN), kTooSmall);
}

struct LevelCase {
  const char* name;
  const char* text;
  LevelValue::Kind kind;
  // Stays 0 in the rows for missing and invalid levels, where the test does not look at it.
  double percent = 0;
  DecimalMark mark = DecimalMark::Point;
};

class ReadLevelAsWritten : public testing::TestWithParam<LevelCase> {};

TEST_P(ReadLevelAsWritten, GivesTheLevel) {
  const LevelCase& c = GetParam();
  const LevelValue level = ReadLevel(c.text, c.mark);
  EXPECT_EQ(level.kind, c.kind);
  if (c.kind == LevelValue::Kind::Tabled || c.kind == LevelValue::Kind::Other) {
    // Compared without a tolerance, so 0.975 has to give the very double that 97.5 gives.
    EXPECT_EQ(level.percent, c.percent);
  }
  if (c.kind == LevelValue::Kind::Tabled) {
    EXPECT_EQ(level.tabled, static_cast<std::int32_t>(c.percent));
  }
}

using Kind = LevelValue::Kind;

INSTANTIATE_TEST_SUITE_P(
    Spellings, ReadLevelAsWritten,
    testing::Values(
        LevelCase{"Percent", "95", Kind::Tabled, 95}, LevelCase{"Ninety", "90", Kind::Tabled, 90},
        LevelCase{"NinetyNine", "99", Kind::Tabled, 99},
        LevelCase{"PercentWithPoint", "95.0", Kind::Tabled, 95},
        LevelCase{"Fraction", "0.95", Kind::Tabled, 95},
        LevelCase{"FractionWithZero", "0.950", Kind::Tabled, 95},
        LevelCase{"FractionWithoutZero", ".95", Kind::Tabled, 95},
        LevelCase{"ShortFraction", "0.9", Kind::Tabled, 90},
        LevelCase{"PercentSign", "95%", Kind::Tabled, 95},
        LevelCase{"BlankBeforeSign", "95 %", Kind::Tabled, 95},
        LevelCase{"Blanks", " 95 ", Kind::Tabled, 95},
        LevelCase{"Exponent", "9.5e1", Kind::Tabled, 95},
        LevelCase{"DecimalComma", "0,95", Kind::Tabled, 95, DecimalMark::Comma},
        // Levels without a tabled z, for the other intervals.
        LevelCase{"Eighty", "80", Kind::Other, 80},
        LevelCase{"HalfPercent", "97.5", Kind::Other, 97.5},
        LevelCase{"FractionOfOther", "0.975", Kind::Other, 97.5},
        LevelCase{"NinetySix", "96", Kind::Other, 96},
        LevelCase{"SmallWithSign", "0.5%", Kind::Other, 0.5}, LevelCase{"One", "1", Kind::Other, 1},
        LevelCase{"NearlyHundred", "99.99", Kind::Other, 99.99},
        // Not a level.
        LevelCase{"Missing", "NA", Kind::Missing}, LevelCase{"Empty", "", Kind::Missing},
        LevelCase{"Hundred", "100", Kind::Invalid},
        LevelCase{"HundredPercent", "100%", Kind::Invalid}, LevelCase{"Zero", "0", Kind::Invalid},
        LevelCase{"Negative", "-95", Kind::Invalid},
        LevelCase{"AboveHundred", "195", Kind::Invalid}, LevelCase{"Word", "high", Kind::Invalid},
        LevelCase{"CommaWithoutTheOption", "0,95", Kind::Invalid},
        LevelCase{"TwoSigns", "95%%", Kind::Invalid},
        // So near 100 or 0 that the double of the level is 100 or 0: no interval has one.
        LevelCase{"RoundsTo100", "99.99999999999999999", Kind::Invalid},
        LevelCase{"FractionRoundsTo100", "0.9999999999999999999", Kind::Invalid},
        LevelCase{"RoundsTo0", "1e-400", Kind::Invalid},
        LevelCase{"JustBelow100", "99.9999999999999", Kind::Other, 99.9999999999999}),
    [](const auto& info) { return info.param.name; });

// Letter case matters: NA and None are missing, na and none are not, while null, nan and n/a count
// in lower case too. Widening the match would turn words that are now reported as faulty entries
// into silent gaps.
TEST(MissingValues, AreTheSpellingsDataToolsWrite) {
  for (const char* text : {"", " ", "NA", "NaN", "nan", "-nan", "N/A", "n/a", "NULL", "null",
                           "None", "<NA>", "#N/A", "#NA", ".", "1.#IND"}) {
    EXPECT_TRUE(IsMissingValue(text)) << text;
  }
  // 0 is a value and must not be lost as a gap. One point is missing, but two points or a single
  // dash are not.
  for (const char* text : {"0", "na", "none", "missing", "..", "-"}) {
    EXPECT_FALSE(IsMissingValue(text)) << text;
  }
}

}  // namespace
}  // namespace waldci
