/*
 * Compares the five result lines with their exact texts, blanks included, for typed entries and
 * for values set directly in the state. The table runs the whole path: LinesFor calculates from
 * the entries and copies the lines, and the test compares them with the row. The later tests call
 * the steps one by one, with the reliability text made before the lines are built, because the
 * lines take it from the state.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Calculation.h"
#include "TestSupport.h"

namespace waldci {
namespace {

using LineTexts = std::array<std::string, ResultLines::kCount>;

LineTexts Texts(const ResultLines& lines) {
  LineTexts texts;
  for (std::size_t i = 0; i < lines.size(); ++i) texts[i] = lines[i];
  return texts;
}

// A calculation that gives no lines is reported here and yields five empty strings, so the
// caller's comparison fails as well and the empty optional is never read.
LineTexts LinesFor(const char* sampleSize, const char* observedNumber, std::int32_t level) {
  IntervalState state;
  state.ConfidenceLevel = level;
  const std::optional<ResultLines> lines = CalculateResultLines(state, sampleSize, observedNumber);
  EXPECT_TRUE(lines.has_value());
  return lines ? Texts(*lines) : LineTexts{};
}

const char* const kLine5 =
    "Sample proportion plus or minus the reliability gives the confidence interval";

struct LinesRow {
  const char* name;
  const char* sampleSize;
  const char* observedNumber;
  std::int32_t level;
  LineTexts lines;
};

class ResultLineTexts : public testing::TestWithParam<LinesRow> {};

TEST_P(ResultLineTexts, AreExactAndOfFixedLength) {
  const LinesRow& row = GetParam();
  const LineTexts lines = LinesFor(row.sampleSize, row.observedNumber, row.level);
  EXPECT_EQ(lines, row.lines);

  // The lengths hold because the numbers are padded and the levels have two digits. The second
  // line is 25 + 7 + 6 + 7 + 3 = 48: opening text, lower bound, separator, upper bound, ending.
  const std::size_t lengths[] = {25, 48, 26, 29, 77};
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].size(), lengths[i]) << i;
}

LinesRow Row(const char* name, const char* n, const char* x, std::int32_t level, const char* line2,
             const char* line3, const char* line4) {
  return {name, n, x, level,
          LineTexts{"Confidence level is: " + std::to_string(level) + " %", line2, line3, line4,
                    kLine5}};
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ResultLineTexts,
    testing::Values(
        Row("Example95", "200", "56", 95, "Confidence interval is: (  21.78%  ;    34.22% )",
            "The reliability is   6.22%", "Sample proportion is   28.00%"),
        Row("Example90", "200", "56", 90, "Confidence interval is: (  22.78%  ;    33.22% )",
            "The reliability is   5.22%", "Sample proportion is   28.00%"),
        Row("Example99", "200", "56", 99, "Confidence interval is: (  19.82%  ;    36.18% )",
            "The reliability is   8.18%", "Sample proportion is   28.00%"),
        Row("UpperBoundAbove100", "100", "99", 99,
            "Confidence interval is: (  96.44%  ;   101.56% )", "The reliability is   2.56%",
            "Sample proportion is   99.00%"),
        Row("SmallestSampleNearlyAll", "24", "23", 95,
            "Confidence interval is: (  87.84%  ;   103.83% )", "The reliability is   7.99%",
            "Sample proportion is   95.83%"),
        Row("SmallestEntries", "24", "14", 90, "Confidence interval is: (  41.78%  ;    74.89% )",
            "The reliability is  16.55%", "Sample proportion is   58.33%"),
        Row("ProportionJustBelowTie", "160", "19", 95,
            "Confidence interval is: (   6.86%  ;    16.89% )", "The reliability is   5.01%",
            "Sample proportion is   11.87%"),
        // 28.125 shows 28.13, while the upper bound rounds on its own to 39.14.
        Row("ProportionExactlyOnTie", "64", "18", 95,
            "Confidence interval is: (  17.11%  ;    39.14% )", "The reliability is  11.02%",
            "Sample proportion is   28.13%"),
        Row("ObservedEqualsSample", "50", "50", 90,
            "Confidence interval is: ( 100.00%  ;   100.00% )", "The reliability is   0.00%",
            "Sample proportion is  100.00%"),
        Row("LargestSample", "2147483647", "14", 99,
            "Confidence interval is: (   0.00%  ;     0.00% )", "The reliability is   0.00%",
            "Sample proportion is    0.00%"),
        Row("LargestReliability", "24", "14", 99,
            "Confidence interval is: (  32.41%  ;    84.26% )", "The reliability is  25.92%",
            "Sample proportion is   58.33%")),
    [](const auto& info) { return info.param.name; });

// Whole numbers as the state holds them, where 1 stands for 100%. Those used here fit in 40 bits,
// so narrowing does not change them.
SixByteReal Stored(std::int64_t n) {
  return NarrowToSixByteReal(Extended(n));
}

TEST(ResultLinePieces, ATextLongerThanItsPlaceKeepsItsFirstCharacters) {
  // Values the calculation never produces, to show the cut: 100 × 10^8 % needs 13 characters.
  IntervalState state;
  state.ConfidenceLevel = 95;
  MakeReliabilityText(state, Stored(100000000));
  EXPECT_EQ(state.ReliabilityText, "1000000");

  state.LowerBound = Stored(100000000);
  state.UpperBound = Stored(1);
  state.SampleProportion = Stored(100000000);
  // The places differ in size: the reliability keeps 7 characters of 10000000000.00, the bounds
  // and the proportion keep 10. A cut number pushes out the rest of its line instead of being
  // replaced.
  const ResultLines lines = BuildResultLines(state);
  EXPECT_EQ(lines[1], "Confidence interval is: (1000000000%  ;   100.00% )");
  EXPECT_EQ(lines[2], "The reliability is 1000000%");
  EXPECT_EQ(lines[3], "Sample proportion is 1000000000%");
}

// The reliability's digits are the text the window stores, blanks in front
// left out, cut where that text is cut.
TEST(ResultLinePieces, ReliabilityDigitsAreTheStoredTextWithoutBlanks) {
  // 9900.00 has exactly 7 characters and just fits its place, while 10^8 is cut to the first 7.
  for (const auto& [reliability, digits] : std::vector<std::pair<SixByteReal, std::string>>{
           {Stored(0), "0.00"},
           {NarrowToSixByteReal(Extended(1) / Extended(3)), "33.33"},
           {Stored(99), "9900.00"},
           {Stored(100000000), "1000000"}}) {
    IntervalState state;
    MakeReliabilityText(state, reliability);
    const std::string_view stored = state.ReliabilityText;
    // Each stored text holds a digit, so the search finds a position; with blanks alone, substr
    // would throw.
    EXPECT_EQ(stored.substr(stored.find_first_not_of(' ')), digits);
    EXPECT_EQ(ReliabilityDigits(reliability), digits);
  }
}

TEST(ResultLinePieces, BuildingTheLinesChangesNothingInTheState) {
  IntervalState state;
  state.ConfidenceLevel = 99;
  ASSERT_TRUE(CalculateTyped(state, "200", "56").computed());
  // The calculation has already stored the text, padded to six characters, so the comparison below
  // covers a filled state and would show it being rewritten.
  EXPECT_EQ(state.ReliabilityText, "  8.18");
  const IntervalState before = state;
  BuildResultLines(state);
  EXPECT_EQ(state, before);
}

}  // namespace
}  // namespace waldci
