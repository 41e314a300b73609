/*
 * Checks the way from entries to result lines, and above all what it leaves in the IntervalState:
 * a computed interval stores its reliability text, while a stop or an error must keep the one
 * before. StateAfterTheExample supplies a state that already holds a text, 6.22, so that keeping
 * it can be seen. Typed entries and entries read as data take different functions and must end in
 * the same lines and the same state.
 */
#include <gtest/gtest.h>

#include "Calculation.h"
#include "DataReading.h"
#include "Errors.h"
#include "TestSupport.h"

namespace waldci {
namespace {

// 56 of 200 is 0.28, and 1.645 * sqrt(0.28 * 0.72 / 200) is 5.22 %. The text is padded to six
// characters, hence the three spaces in the line.
TEST(CalculateResultLines, StoresTheReliabilityTextItShows) {
  IntervalState state;
  state.ConfidenceLevel = 90;
  const std::optional<ResultLines> lines = CalculateResultLines(state, "200", "56");
  ASSERT_TRUE(lines.has_value());
  EXPECT_EQ(state.ReliabilityText, "  5.22");
  EXPECT_EQ((*lines)[2], "The reliability is   5.22%");
}

struct StopRow {
  const char* name;
  const char* sampleSize;
  const char* observedNumber;
};

class CalculationStops : public testing::TestWithParam<StopRow> {};

// Nothing to draw, and the reliability text of the last calculation stays.
TEST_P(CalculationStops, GiveNoLinesAndKeepTheReliabilityText) {
  const StopRow& row = GetParam();
  IntervalState state = StateAfterTheExample();
  // Had 13 of 200 been computed at this level, the text would be about 4.5, so it could not pass
  // for the kept 6.22.
  state.ConfidenceLevel = 99;
  EXPECT_FALSE(CalculateResultLines(state, row.sampleSize, row.observedNumber).has_value());
  EXPECT_EQ(state.ReliabilityText, "  6.22");
}

INSTANTIATE_TEST_SUITE_P(Entries, CalculationStops,
                         testing::Values(StopRow{"Unreadable", "200", "5 6"},
                                         StopRow{"BelowTheMinimum", "200", "13"}),
                         [](const auto& info) { return info.param.name; });

// The same entries throw from CalculateResultLines and come back from CalculateTyped as an
// outcome. With 25 of 24, p * (1 - p) is negative.
TEST(CalculationErrors, PropagateAndKeepTheReliabilityText) {
  IntervalState state = StateAfterTheExample();
  EXPECT_THROW(CalculateResultLines(state, "24", "25"), InvalidOperationError);
  EXPECT_EQ(state.ReliabilityText, "  6.22");
  EXPECT_EQ(CalculateTyped(state, "24", "25").kind, IntervalOutcome::Kind::InvalidOperation);
  EXPECT_EQ(state.ReliabilityText, "  6.22");
}

// The entries as data tools write them give the lines the window gives for
// the same numbers typed, and a stop is an outcome, not an error.
TEST(Calculate, FromEntriesReadAsData) {
  const struct {
    const char* sampleSize;
    const char* observedNumber;
    const char* typedSampleSize;
    const char* typedObservedNumber;
  } cases[] = {
      {"200", "56", "200", "56"},
      {"1e+05", "280.0", "100000", "280"},
      {" 2147483647 ", "+14", "2147483647", "14"},
  };
  for (const auto& c : cases) {
    // Two fresh states, so that the last check compares everything the two paths wrote.
    IntervalState fromData;
    IntervalState typed;
    fromData.ConfidenceLevel = typed.ConfidenceLevel = 95;
    const Calculation calculation = Calculate(fromData, ReadCount(c.sampleSize, DecimalMark::Point),
                                              ReadCount(c.observedNumber, DecimalMark::Point));
    // Without this check two empty results would pass as equal lines below.
    EXPECT_EQ(calculation.outcome.kind, IntervalOutcome::Kind::Computed) << c.sampleSize;
    EXPECT_EQ(calculation.lines,
              CalculateResultLines(typed, c.typedSampleSize, c.typedObservedNumber))
        << c.sampleSize;
    EXPECT_EQ(fromData, typed) << c.sampleSize;
  }

  IntervalState state = StateAfterTheExample();
  const Calculation above = Calculate(state, EntryValue::Of(24), EntryValue::Of(25));
  EXPECT_EQ(above.outcome.kind, IntervalOutcome::Kind::InvalidOperation);
  EXPECT_FALSE(above.lines.has_value());
  EXPECT_EQ(state.ReliabilityText, "  6.22");
  // An entry without a value is NotComputed, unlike 25 of 24 above, which has its numbers but no
  // result.
  const Calculation missing =
      Calculate(state, ReadCount("NA", DecimalMark::Point), EntryValue::Of(56));
  EXPECT_EQ(missing.outcome.kind, IntervalOutcome::Kind::NotComputed);
  EXPECT_FALSE(missing.lines.has_value());
}

}  // namespace
}  // namespace waldci
