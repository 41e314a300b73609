#include <gtest/gtest.h>

#include "Calculation.h"
#include "Errors.h"
#include "TestSupport.h"

namespace waldci {
namespace {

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
  state.ConfidenceLevel = 99;
  EXPECT_FALSE(CalculateResultLines(state, row.sampleSize, row.observedNumber).has_value());
  EXPECT_EQ(state.ReliabilityText, "  6.22");
}

INSTANTIATE_TEST_SUITE_P(Entries, CalculationStops,
                         testing::Values(StopRow{"Unreadable", "200", "5 6"},
                                         StopRow{"BelowTheMinimum", "200", "13"}),
                         [](const auto& info) { return info.param.name; });

TEST(CalculationErrors, PropagateAndKeepTheReliabilityText) {
  IntervalState state = StateAfterTheExample();
  EXPECT_THROW(CalculateResultLines(state, "24", "25"), InvalidOperationError);
  EXPECT_EQ(state.ReliabilityText, "  6.22");
  EXPECT_EQ(CalculateTyped(state, "24", "25").kind, IntervalOutcome::Kind::InvalidOperation);
  EXPECT_EQ(state.ReliabilityText, "  6.22");
}

}  // namespace
}  // namespace waldci
