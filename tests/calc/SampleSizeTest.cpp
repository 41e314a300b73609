// The sample sizes a plan needs: a table worked out by hand at the rounding
// edges, and a seeded table made once in Python's exact fractions
// (scripts/make_sample_size_reference.py).
#include <gtest/gtest.h>

#include <charconv>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "LevelTable.h"
#include "SampleSize.h"

namespace waldci {
namespace {

SampleSizeOutcome Needed(std::string_view margin, std::int32_t level, std::string_view proportion,
                         std::uint64_t population) {
  const ShareValue e = ReadShare(margin, DecimalMark::Point, ShareUnit::Fraction);
  const ShareValue p = ReadShare(proportion, DecimalMark::Point, ShareUnit::Fraction);
  EXPECT_EQ(e.fault, PlanFault::None) << margin;
  EXPECT_EQ(p.fault, PlanFault::None) << proportion;
  return NeededSampleSize(e, level, p, population);
}

struct HandCase {
  const char* name;
  const char* margin;
  std::int32_t level;
  const char* proportion;
  std::uint64_t population;  // 0: none
  std::uint64_t expected;
};

class WorkedByHand : public testing::TestWithParam<HandCase> {};

TEST_P(WorkedByHand, GivesTheSmallestSampleThatKeepsTheMargin) {
  const HandCase& c = GetParam();
  const SampleSizeOutcome outcome = Needed(c.margin, c.level, c.proportion, c.population);
  EXPECT_EQ(outcome.kind, SampleSizeOutcome::Kind::Needed);
  EXPECT_EQ(outcome.size, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Plans, WorkedByHand,
    testing::Values(
        // 1.96² · 0.25 / 0.03² = 1067.11...
        HandCase{"ThreePercent", "3%", 95, "0.5", 0, 1068},
        // 0.9604 / 0.0025 = 384.16
        HandCase{"FivePercent", "5%", 95, "0.5", 0, 385},
        // 1067.11 / (1 + 1066.11 / 10000) = 964.31
        HandCase{"ThreePercentOfTenThousand", "0.03", 95, "50%", 10000, 965},
        // n0 is whole where double arithmetic overshoots it by an ulp and
        // would round up to the next number: 2.706025 · 0.16 / 0.000004 = 108241.
        HandCase{"WholeAtNinety", "0.2%", 90, "0.2", 0, 108241},
        // 3.8416 · 0.0736 / 0.00614656 = 46
        HandCase{"WholeAtNinetyFive", "7.84%", 95, "0.08", 0, 46},
        // 6.635776 · 0.0475 / 0.00103684 = 304
        HandCase{"WholeAtNinetyNine", "3.22%", 99, "0.05", 0, 304},
        // n0 = 2.706025 · 0.24 / 0.002209 = 294; 294 · 1465 / (1465 + 293) = 245
        HandCase{"WholeWithAPopulation", "4.7%", 90, "0.4", 1465, 245},
        // n0 = 2500; with N = n0 − 1 the answer is n0 / 2 = 1250
        HandCase{"HalfOfAWholeNZero", "1.96%", 95, "0.5", 2499, 1250},
        // 3.8416 · 0.25 / 0.25 = 3.8416
        HandCase{"WideMargin", "50%", 95, "0.5", 0, 4},
        HandCase{"PopulationOfOne", "3%", 95, "0.5", 1, 1},
        // p and 1 − p ask for the same sample.
        HandCase{"SmallProportion", "1%", 99, "0.02", 0, 1301},
        HandCase{"LargeProportion", "1%", 99, "0.98", 0, 1301}),
    [](const auto& info) { return info.param.name; });

TEST(NeededSampleSize, SaysWhenTheAnswerIsBeyondTwoTo53) {
  EXPECT_EQ(Needed("1e-30", 95, "0.5", 0).kind, SampleSizeOutcome::Kind::AboveLimit);
  EXPECT_FALSE(SampleSizeOutcomeText(SampleSizeOutcome::Kind::AboveLimit).empty());
  // A population bounds the answer.
  const SampleSizeOutcome bounded = Needed("1e-30", 95, "0.5", 1000);
  EXPECT_EQ(bounded.kind, SampleSizeOutcome::Kind::Needed);
  EXPECT_EQ(bounded.size, 1000u);
}

TEST(TabledZ, IsTheDecimalEachTableEntryStandsFor) {
  EXPECT_EQ(TabledZThousandths(90), 1645);
  EXPECT_EQ(TabledZThousandths(95), 1960);
  EXPECT_EQ(TabledZThousandths(99), 2576);
}

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t comma = line.find(',');
    fields.push_back(line.substr(0, comma));
    if (comma == std::string_view::npos) return fields;
    line.remove_prefix(comma + 1);
  }
}

std::uint64_t ReadWhole(std::string_view text) {
  std::uint64_t value = 0;
  if (text.empty()) return 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
  return value;
}

// Every plan of the table as it was written (fractions, percentages,
// exponents), the same answer as Python's fractions give.
TEST(NeededSampleSize, AgreesWithExactFractions) {
  std::ifstream in(WALDCI_SAMPLE_SIZE_REFERENCE);
  ASSERT_TRUE(in) << "cannot read " << WALDCI_SAMPLE_SIZE_REFERENCE;
  int cases = 0;
  bool header = true;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with('#')) continue;
    if (header) {
      header = false;
      continue;
    }
    const std::vector<std::string_view> fields = SplitFields(line);
    ASSERT_EQ(fields.size(), 5u) << line;
    const SampleSizeOutcome outcome =
        Needed(fields[0], static_cast<std::int32_t>(ReadWhole(fields[1])), fields[2],
               ReadWhole(fields[3]));
    EXPECT_EQ(outcome.kind, SampleSizeOutcome::Kind::Needed) << line;
    EXPECT_EQ(outcome.size, ReadWhole(fields[4])) << line;
    ++cases;
  }
  EXPECT_GT(cases, 0);
}

}  // namespace
}  // namespace waldci
