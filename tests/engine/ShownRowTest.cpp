/*
 * Checks what a row shows once computed: its outcome, message, note, percentages, stored values,
 * lines and compared intervals. ComputeRow turns the texts into a RowResult, and ShowRow turns
 * that and the same texts into a ShownRow, both under a FloatingPointModeGuard. The Shown helper
 * holds the three together for tests that need no other settings. Records that could not be split
 * enter through WrongFieldCountRow and SpoiltRow instead of ComputeRow.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "FloatingPointMode.h"
#include "ShownRow.h"

namespace waldci::engine {
namespace {

// The texts of one row and what must be shown for them.
struct ShownCase {
  const char* name;
  RowTexts texts;
  RowOutcome outcome;
  std::string message;
  // How far the computation got: 7 values for a computed row, 2 for one stopped at a minimum, 4
  // when the observed number exceeds the sample size, and 0 when an entry or the level could not
  // be used.
  std::size_t storedCount;
};

// A row computed from its texts, and what it shows, which views the row.
class Shown {
 public:
  explicit Shown(const RowTexts& texts, OptionSpelling spelling = OptionSpelling::CommandLine)
      : result_(ComputeRow(texts, {}, {}, mode_)),
        shown_(ShowRow(result_, texts, ShowSettings{3, {}, {}, spelling}, mode_)) {}
  // The pointer is good as long as this Shown lives. A temporary, as in Shown(...)->note(), lasts
  // until the end of the full expression, which is long enough for the comparison in an EXPECT_EQ.
  const ShownRow* operator->() const { return &shown_; }

 private:
  // Members are initialized in the order declared here, so this order matters: mode_ must exist
  // before ComputeRow takes it, and result_ before shown_, which views it.
  FloatingPointModeGuard mode_;
  RowResult result_;
  ShownRow shown_;
};

class ShownRows : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownRows, SayWhatBecameOfTheRow) {
  const ShownCase& c = GetParam();
  const Shown shown(c.texts);
  EXPECT_EQ(shown->outcome(), c.outcome);
  EXPECT_EQ(shown->message(), c.message);
  // hasWords has to agree with the message, so that a face can ask it instead of testing the text.
  EXPECT_EQ(shown->hasWords(), !c.message.empty());
  EXPECT_EQ(shown->storedCount(), c.storedCount);
  // The five lines exactly where the window draws them.
  EXPECT_EQ(shown->lines().has_value(), c.outcome == RowOutcome::Computed);
}

// Text that is no number is quoted, as 'abc', while a number that was read is not, as 13. 23 and
// 14 stand just below one minimum and exactly on the other, so only the sample size is named. With
// 25 of 24 the proportion is above 1, which makes p*(1-p) negative. The level 99.99999999999999999
// is below 100 as written but rounds to 100 as a double, and 1e-400 is too small for one and
// becomes 0; both are refused by the value they read as.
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
  const Shown shown({"200", "56", "95"});
  const std::pair<ShownPercent, const char*> expected[] = {{shown->proportion(), "28.00"},
                                                           {shown->lower(), "21.78"},
                                                           {shown->upper(), "34.22"},
                                                           {shown->reliability(), "6.22"}};
  for (const auto& [percent, digits] : expected) {
    EXPECT_EQ(percent.digits(), std::string_view(digits));
    // The value is that of the digits shown, exactly as strtod reads them, and not the longer
    // result behind them: for the reliability it is the double nearest to 6.22.
    EXPECT_EQ(percent.value(), std::strtod(digits, nullptr)) << digits;
  }
  // Asking by role leads to the same percentage as asking by name.
  EXPECT_EQ(shown->percent(ColumnRole::Upper).digits(), std::string_view("34.22"));
  EXPECT_EQ((*shown->lines())[1], "Confidence interval is: (  21.78%  ;    34.22% )");
}

TEST(ShownRow, NoteWhereTheNormalApproximationIsPoor) {
  // 37 of 40 leaves 3 others, and n*(1-p) = 3 is below 5. For 56 of 200 the two counts are 56 and
  // 144, so there is no note.
  EXPECT_TRUE(Shown({"40", "37", "95"})->hasNote());
  EXPECT_EQ(Shown({"40", "37", "95"})->note(),
            "normal approximation poor: n*(1-p) = 3 is below 5; see the wilson or "
            "clopper-pearson interval");
  EXPECT_FALSE(Shown({"200", "56", "95"})->hasNote());
  EXPECT_EQ(Shown({"200", "56", "95"})->note(), "");
  // Not where nothing was computed.
  EXPECT_FALSE(Shown({"40", "3", "95"})->hasNote());
}

TEST(ShownRow, TheEntriesFaultsApartForAFaceThatShowsThemByTheirFields) {
  // The same row gives one joined message in the cases above; here each fault stands alone,
  // without the "and".
  const Shown shown({"abc", "13", "95"});
  EXPECT_EQ(shown->words().sampleSize, "sample size 'abc' is not a number");
  EXPECT_EQ(shown->words().observedNumber, "observed number 13 is below the minimum of 14");
}

// The index is the item number of the stored columns: 0 is the sample size, 1 the observed number
// and 3 the proportion.
TEST(ShownRow, TheStoredValuesInTheirOrder) {
  const Shown shown({"200", "56", "95"});
  ASSERT_EQ(shown->storedCount(), 7u);
  EXPECT_EQ(shown->stored(0), SixByteReal::ofInteger(200));
  EXPECT_EQ(shown->stored(1), SixByteReal::ofInteger(56));
  EXPECT_EQ(shown->stored(3).exponent(), 127);  // 0.28, between 1/4 and 1/2
}

TEST(ShownRow, OptionsNamedAsTheFaceNamesThem) {
  // The hint names the option as a keyword here, and as --decimal-comma in the case above that has
  // the same texts.
  EXPECT_EQ(Shown({"200", "56", "0,95"}, OptionSpelling::Keyword)->message(),
            "level '0,95' is not a level between 0 and 100, such as 95, 0.95 or 95% (for a "
            "decimal comma, give decimal_comma)");
}

TEST(ShownRow, BrokenRecordsSayWhatIsWrongWithThem) {
  const FloatingPointModeGuard mode;
  ShowSettings settings;
  settings.headerFields = 4;
  // The message needs both numbers: the 6 found come with the row, the 4 expected from the
  // settings. A broken record has no texts to show, so none are passed.
  const RowResult wrongCount = WrongFieldCountRow(6);
  EXPECT_EQ(ShowRow(wrongCount, {}, settings, mode).message(), "expected 4 fields, found 6");
  const RowResult spoilt = SpoiltRow(csv::CsvProblem::UnclosedQuote);
  EXPECT_EQ(ShowRow(spoilt, {}, settings, mode).message(),
            "quoted field not closed before the end of the input");
}

TEST(ShownRow, OtherMethodsAlsoWhereTheWindowComputesNothing) {
  const FloatingPointModeGuard mode;
  // The same list goes to ComputeRow, which finds the intervals, and to the settings, which show
  // them; compared(i) then follows its order.
  const std::vector<CompareMethod> methods = {CompareMethod::ClopperPearson, CompareMethod::Wilson};
  ShowSettings settings;
  settings.compare = methods;
  // The window has three grounds to compute nothing: 20 is below 24, 0 is below 14, and 97.5 has
  // no tabled z. The compared methods depend on none of these.
  const RowTexts texts{"20", "0", "97.5"};
  const RowResult result = ComputeRow(texts, {}, methods, mode);
  const ShownRow shown = ShowRow(result, texts, settings, mode);
  EXPECT_EQ(shown.outcome(), RowOutcome::NotComputed);
  for (std::size_t i = 0; i < methods.size(); ++i) {
    const std::optional<CompareOutcome> outcome = shown.compared(i);
    // Stops the test before the interval is read through an empty outcome.
    ASSERT_TRUE(outcome && outcome->found()) << i;
    // With none observed the lower bound is exactly 0, while the upper still has to be above it.
    EXPECT_EQ(outcome->interval.lower, 0.0) << i;
    EXPECT_GT(outcome->interval.upper, 0.0) << i;
  }
}

}  // namespace
}  // namespace waldci::engine
