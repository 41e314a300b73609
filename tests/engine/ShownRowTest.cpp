#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "FloatingPointMode.h"
#include "ShownRow.h"

namespace waldci::engine {
namespace {

struct ShownCase {
  const char* name;
  RowTexts texts;
  RowOutcome outcome;
  std::string message;
  std::size_t storedCount;
};

ShownRow shownFor(const RowTexts& texts, OptionSpelling spelling = OptionSpelling::CommandLine) {
  const FloatingPointModeGuard mode;
  ShowSettings settings;
  settings.spelling = spelling;
  settings.lines = true;
  return ShowRow(ComputeRow(texts, {}, {}, mode), texts, settings, mode);
}

class ShownRows : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownRows, SayWhatBecameOfTheRow) {
  const ShownCase& c = GetParam();
  const ShownRow shown = shownFor(c.texts);
  EXPECT_EQ(shown.outcome, c.outcome);
  EXPECT_EQ(shown.words.message(), c.message);
  EXPECT_EQ(shown.words.empty(), c.message.empty());
  EXPECT_EQ(shown.storedCount, c.storedCount);
  // The five lines exactly where the window draws them.
  EXPECT_EQ(shown.lines.has_value(), c.outcome == RowOutcome::Computed);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ShownRows,
    testing::Values(
        ShownCase{"Computed", {"200", "56", "95"}, RowOutcome::Computed, "", 7},
        ShownCase{"BothEntriesAtFault",
                  {"abc", "13", "95"},
                  RowOutcome::NotComputed,
                  "sample size 'abc' is not a number and observed number 13 is below the "
                  "minimum of 14",
                  0},
        ShownCase{"BelowAMinimum",
                  {"23", "14", "95"},
                  RowOutcome::NotComputed,
                  "sample size 23 is below the minimum of 24",
                  2},
        ShownCase{"ObservedAboveSample",
                  {"24", "25", "95"},
                  RowOutcome::Error,
                  "observed number 25 exceeds the sample size 24 (Invalid floating point "
                  "operation)",
                  4},
        ShownCase{"LevelWithoutTabledZ",
                  {"200", "56", "97.5"},
                  RowOutcome::NotComputed,
                  "level '97.5' has no tabled z: only 90, 95 and 99 have one",
                  0},
        ShownCase{"LevelAndEntryAtFault",
                  {"200", "x", "97.5"},
                  RowOutcome::NotComputed,
                  "level '97.5' has no tabled z: only 90, 95 and 99 have one; observed number "
                  "'x' is not a number",
                  0},
        ShownCase{"NotALevel",
                  {"200", "56", "101"},
                  RowOutcome::Skipped,
                  "level '101' is not a level between 0 and 100, such as 95, 0.95 or 95%",
                  0},
        ShownCase{"LevelThatReadsAs100",
                  {"200", "56", "99.99999999999999999"},
                  RowOutcome::Skipped,
                  "level '99.99999999999999999' is not a level between 0 and 100, such as 95, "
                  "0.95 or 95%",
                  0},
        ShownCase{"LevelThatReadsAs0",
                  {"200", "56", "1e-400"},
                  RowOutcome::Skipped,
                  "level '1e-400' is not a level between 0 and 100, such as 95, 0.95 or 95%",
                  0},
        ShownCase{"LevelWithADecimalComma",
                  {"200", "56", "0,95"},
                  RowOutcome::Skipped,
                  "level '0,95' is not a level between 0 and 100, such as 95, 0.95 or 95% (for "
                  "a decimal comma, give --decimal-comma)",
                  0},
        ShownCase{"LevelMissing", {"200", "56", "NA"}, RowOutcome::Skipped, "level is missing", 0}),
    [](const auto& info) { return info.param.name; });

TEST(ShownRow, PercentagesAreTheWindowsDigitsAndTheNumbersTheyWrite) {
  const ShownRow shown = shownFor({"200", "56", "95"});
  const std::pair<const ShownPercent*, const char*> expected[] = {{&shown.proportion, "28.00"},
                                                                  {&shown.lower, "21.78"},
                                                                  {&shown.upper, "34.22"},
                                                                  {&shown.reliability, "6.22"}};
  for (const auto& [percent, digits] : expected) {
    EXPECT_EQ(percent->digits(), std::string_view(digits));
    EXPECT_EQ(percent->value(), std::strtod(digits, nullptr)) << digits;
  }
  EXPECT_EQ((*shown.lines)[1], "Confidence interval is: (  21.78%  ;    34.22% )");
}

TEST(ShownRow, NoteWhereTheNormalApproximationIsPoor) {
  EXPECT_EQ(shownFor({"40", "37", "95"}).note,
            "normal approximation poor: n*(1-p) = 3 is below 5; see the wilson or "
            "clopper-pearson interval");
  EXPECT_EQ(shownFor({"200", "56", "95"}).note, "");
}

TEST(ShownRow, TheEntriesFaultsApartForAFaceThatShowsThemByTheirFields) {
  const ShownRow shown = shownFor({"abc", "13", "95"});
  EXPECT_EQ(shown.words.sampleSize, "sample size 'abc' is not a number");
  EXPECT_EQ(shown.words.observedNumber, "observed number 13 is below the minimum of 14");
}

TEST(ShownRow, OptionsNamedAsTheFaceNamesThem) {
  EXPECT_EQ(shownFor({"200", "56", "0,95"}, OptionSpelling::Keyword).words.message(),
            "level '0,95' is not a level between 0 and 100, such as 95, 0.95 or 95% (for a "
            "decimal comma, give decimal_comma)");
}

TEST(ShownRow, BrokenRecordsSayWhatIsWrongWithThem) {
  const FloatingPointModeGuard mode;
  ShowSettings settings;
  settings.headerFields = 4;
  EXPECT_EQ(ShowRow(WrongFieldCountRow(6), {}, settings, mode).words.message(),
            "expected 4 fields, found 6");
  EXPECT_EQ(ShowRow(SpoiltRow(csv::CsvProblem::UnclosedQuote), {}, settings, mode).words.message(),
            "quoted field not closed before the end of the input");
}

TEST(ShownRow, OtherMethodsAlsoWhereTheWindowComputesNothing) {
  const FloatingPointModeGuard mode;
  const std::vector<CompareMethod> methods = {CompareMethod::ClopperPearson, CompareMethod::Wilson};
  ShowSettings settings;
  settings.compare = methods;
  const RowTexts texts{"20", "0", "97.5"};
  const ShownRow shown = ShowRow(ComputeRow(texts, {}, methods, mode), texts, settings, mode);
  EXPECT_EQ(shown.outcome, RowOutcome::NotComputed);
  for (std::size_t i = 0; i < methods.size(); ++i) {
    const std::optional<CompareOutcome> outcome = shown.compared.at(i);
    ASSERT_TRUE(outcome && outcome->found()) << i;
    EXPECT_EQ(outcome->interval.lower, 0.0) << i;
    EXPECT_GT(outcome->interval.upper, 0.0) << i;
  }
}

}  // namespace
}  // namespace waldci::engine
