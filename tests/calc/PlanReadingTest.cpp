/*
 * Checks how the entries of a plan are read from text and how their faults are worded. Shares go
 * through ReadShare, which keeps decimal digits and a count of places, and populations through
 * ReadPopulation, which gives a whole number. Both report a PlanFault, and the last table checks
 * the words that DescribePlanValue and PlanFaultLabel make of such a fault for each kind of entry.
 */
#include <gtest/gtest.h>

#include <string>

#include "PlanReading.h"

namespace waldci {
namespace {

// An accepted share equals digits / 10^decimals, so 0.03 is held as "3" with 2 decimals. The unit
// in bare applies to a number written without a percent sign.
struct ShareCase {
  const char* name;
  const char* text;
  ShareUnit bare;
  DecimalMark mark;
  PlanFault fault;
  const char* digits;  // for a share without fault
  std::int32_t decimals;
};

class SharesRead : public testing::TestWithParam<ShareCase> {};

// A share is held exactly as the decimal it is written as: its digits and
// their places, never a double.
TEST_P(SharesRead, AsTheDecimalTheyWrite) {
  const ShareCase& c = GetParam();
  const ShareValue value = ReadShare(c.text, c.mark, c.bare);
  EXPECT_EQ(value.fault, c.fault);
  // After a fault the digits and decimals are not compared, so the empty text and the zero in
  // those rows are only fillers.
  if (c.fault == PlanFault::None) {
    EXPECT_EQ(value.digits, c.digits);
    EXPECT_EQ(value.decimals, c.decimals);
  }
}

constexpr ShareUnit kFraction = ShareUnit::Fraction;
constexpr ShareUnit kPercent = ShareUnit::Percent;
constexpr DecimalMark kPoint = DecimalMark::Point;
using enum PlanFault;

// For "12.3456%", the four places written and two more for the percent give 123456 with 6
// decimals. Trailing zeros are dropped, so 0.0300 and 0.03 are held alike. A percent sign in a
// percent field changes nothing: "3%" is not divided by 100 twice. "1e-30%" passes with 32
// decimals while "1e-31" is refused, so the limit of 30 applies before the percent adds its two
// places. In a fraction field a bare 3 is NotAFraction, but exactly 1 is OutOfRange, as is 100%.
INSTANTIATE_TEST_SUITE_P(
    Spellings, SharesRead,
    testing::Values(
        ShareCase{"Fraction", "0.03", kFraction, kPoint, None, "3", 2},
        ShareCase{"PercentSign", "3%", kFraction, kPoint, None, "3", 2},
        ShareCase{"PercentSignWithBlanks", " 3 % ", kFraction, kPoint, None, "3", 2},
        ShareCase{"BarePercentInAPercentField", "3", kPercent, kPoint, None, "3", 2},
        ShareCase{"SignInAPercentField", "3%", kPercent, kPoint, None, "3", 2},
        ShareCase{"Exponent", "3e-2", kFraction, kPoint, None, "3", 2},
        ShareCase{"TrailingZeros", "0.0300", kFraction, kPoint, None, "3", 2},
        ShareCase{"LeadingMark", ".5", kFraction, kPoint, None, "5", 1},
        ShareCase{"DecimalComma", "0,03", kFraction, DecimalMark::Comma, None, "3", 2},
        ShareCase{"ManyDigits", "12.3456%", kFraction, kPoint, None, "123456", 6},
        ShareCase{"ThirtyDecimals", "1e-30", kFraction, kPoint, None, "1", 30},
        ShareCase{"ThirtyDecimalsInPercent", "1e-30%", kFraction, kPoint, None, "1", 32},
        ShareCase{"ThirtyOneDecimals", "1e-31", kFraction, kPoint, TooManyDecimals, "", 0},
        // A bare number above 1 is a percentage meant as one: said so, not
        // taken as 300 %.
        ShareCase{"BareThree", "3", kFraction, kPoint, NotAFraction, "", 0},
        ShareCase{"BareOneAndAHalf", "1.5", kFraction, kPoint, NotAFraction, "", 0},
        ShareCase{"One", "1", kFraction, kPoint, OutOfRange, "", 0},
        ShareCase{"Hundred", "100%", kFraction, kPoint, OutOfRange, "", 0},
        ShareCase{"HundredInAPercentField", "100", kPercent, kPoint, OutOfRange, "", 0},
        ShareCase{"JustBelowHundred", "99.99%", kFraction, kPoint, None, "9999", 4},
        ShareCase{"Zero", "0", kFraction, kPoint, OutOfRange, "", 0},
        ShareCase{"ZeroPercent", "0%", kFraction, kPoint, OutOfRange, "", 0},
        ShareCase{"Negative", "-0.03", kFraction, kPoint, OutOfRange, "", 0},
        ShareCase{"NotANumber", "three", kFraction, kPoint, NotANumber, "", 0},
        ShareCase{"PercentSignAlone", "%", kFraction, kPoint, NotANumber, "", 0},
        ShareCase{"CommaWithoutTheOption", "0,03", kFraction, kPoint, NotANumber, "", 0},
        ShareCase{"Empty", "", kFraction, kPoint, Missing, "", 0},
        ShareCase{"MissingMark", "NA", kPercent, kPoint, Missing, "", 0}),
    [](const auto& info) { return info.param.name; });

// A size of 0 stands for no population when the fault is None, and is also what a refused text
// leaves behind.
struct PopulationCase {
  const char* name;
  const char* text;
  PlanFault fault;
  std::uint64_t size;
};

class PopulationsRead : public testing::TestWithParam<PopulationCase> {};

TEST_P(PopulationsRead, AsWholeNumbersOrNone) {
  const PopulationCase& c = GetParam();
  const PopulationValue value = ReadPopulation(c.text, DecimalMark::Point);
  EXPECT_EQ(value.fault, c.fault);
  // Compared after a fault too, unlike the digits of a share: a refused text must not leave a
  // partly read number in size.
  EXPECT_EQ(value.size, c.size);
}

// The value decides, not the spelling: "1e4" and "10000.0" are whole numbers, "12.5" is not.
// 9007199254740993 is 2^53 + 1, which a double cannot hold; read through a double it would round
// to 2^53 and be wrongly accepted, so this row guards the exact comparison at the upper limit.
INSTANTIATE_TEST_SUITE_P(
    Spellings, PopulationsRead,
    testing::Values(PopulationCase{"Plain", "10000", None, 10000},
                    PopulationCase{"Exponent", "1e4", None, 10000},
                    PopulationCase{"WholeDecimal", " 10000.0 ", None, 10000},
                    PopulationCase{"One", "1", None, 1},
                    PopulationCase{"TwoTo53", "9007199254740992", None, 9007199254740992},
                    PopulationCase{"AboveTwoTo53", "9007199254740993", OutOfRange, 0},
                    PopulationCase{"Zero", "0", OutOfRange, 0},
                    PopulationCase{"Negative", "-5", OutOfRange, 0},
                    PopulationCase{"NotWhole", "12.5", NotWhole, 0},
                    PopulationCase{"NotANumber", "many", NotANumber, 0},
                    // Left out, the population is none: the sample is drawn
                    // from one far larger.
                    PopulationCase{"Empty", "", None, 0},
                    PopulationCase{"MissingMark", "NA", None, 0}),
    [](const auto& info) { return info.param.name; });

// The description quotes the text as it was typed, while the label leaves it out and so is the
// same for every text with that entry and fault.
struct WordsCase {
  const char* name;
  PlanEntry entry;
  const char* text;
  PlanFault fault;
  const char* description;
  const char* label;
};

class PlanWords : public testing::TestWithParam<WordsCase> {};

TEST_P(PlanWords, NameTheValueAndTheFault) {
  const WordsCase& c = GetParam();
  EXPECT_EQ(DescribePlanValue(c.entry, c.text, c.fault), c.description);
  // Without a fault the description must be empty, and no label is asked for; the empty label in
  // the row Fine is not checked.
  if (c.fault != None) {
    EXPECT_EQ(PlanFaultLabel(c.entry, c.fault), c.label);
  }
}

// The same fault is worded by its entry: OutOfRange names the limits 0 and 100 % for a share, but
// 1 and 2^53 for a population. A missing value is described without a quotation, even when the
// text was NA. The advice to write a percentage with % appears in the description only, so for
// NotAFraction the label is more than the description without its quoted text.
INSTANTIATE_TEST_SUITE_P(
    Faults, PlanWords,
    testing::Values(
        WordsCase{"Fine", PlanEntry::Margin, "3%", None, "", ""},
        WordsCase{"Missing", PlanEntry::Proportion, "NA", Missing, "proportion is missing",
                  "proportion is missing"},
        WordsCase{"NotANumber", PlanEntry::Margin, "abc", NotANumber,
                  "margin 'abc' is not a number", "margin is not a number"},
        WordsCase{"NotAFraction", PlanEntry::Margin, "3", NotAFraction,
                  "margin '3' is not a fraction below 1 (for percent, write it with %)",
                  "margin is not a fraction below 1"},
        WordsCase{"ShareOutOfRange", PlanEntry::Proportion, "100%", OutOfRange,
                  "proportion '100%' is not above 0 and below 100 %",
                  "proportion is not above 0 and below 100 %"},
        WordsCase{"TooManyDecimals", PlanEntry::Margin, "1e-31", TooManyDecimals,
                  "margin '1e-31' has more than 30 decimals", "margin has more than 30 decimals"},
        WordsCase{"PopulationOutOfRange", PlanEntry::Population, "0", OutOfRange,
                  "population '0' is not from 1 to 2^53", "population is not from 1 to 2^53"},
        WordsCase{"PopulationNotWhole", PlanEntry::Population, "12.5", NotWhole,
                  "population '12.5' is not a whole number", "population is not a whole number"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace waldci
