// One-sided compared intervals, and the names of the alternatives.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "CompareMethods.h"

namespace waldci {
namespace {

constexpr std::int64_t kLargestWindowSample = 2147483647;

class OneSided : public testing::TestWithParam<CompareMethod> {};

INSTANTIATE_TEST_SUITE_P(Methods, OneSided,
                         testing::Values(CompareMethod::Wilson, CompareMethod::WilsonCorrected,
                                         CompareMethod::AgrestiCoull, CompareMethod::ClopperPearson,
                                         CompareMethod::Jeffreys),
                         [](const auto& info) {
                           std::string name(NamesOf(info.param).columnPrefix);
                           name[0] = static_cast<char>(name[0] - 'a' + 'A');
                           return name;
                         });

// A one-sided bound keeps all of α in its tail: it is the bound of the
// two-sided interval at the level with twice the tail, on its side, and the
// edge exactly on the other. A tail handed down unhalved, or the sides
// swapped, shows here.
TEST_P(OneSided, BoundIsTheTwoSidedOneAtTwiceTheTail) {
  struct Case {
    std::int64_t observed;
    std::int64_t sampleSize;
    double oneSidedLevel;
    double twoSidedLevel;
  };
  for (const Case c :
       {Case{0, 1, 95, 90}, Case{3, 7, 95, 90}, Case{14, 25, 90, 80}, Case{56, 200, 97.5, 95},
        Case{200, 200, 99.5, 99}, Case{12345, kLargestWindowSample, 95, 90}}) {
    SCOPED_TRACE(std::to_string(c.observed) + " of " + std::to_string(c.sampleSize) + " at " +
                 std::to_string(c.oneSidedLevel));
    const CompareOutcome twoSided =
        CompareInterval(GetParam(), c.observed, c.sampleSize, c.twoSidedLevel);
    const CompareOutcome less =
        CompareInterval(GetParam(), c.observed, c.sampleSize, c.oneSidedLevel, Alternative::Less);
    const CompareOutcome greater = CompareInterval(GetParam(), c.observed, c.sampleSize,
                                                   c.oneSidedLevel, Alternative::Greater);
    ASSERT_TRUE(twoSided.found() && less.found() && greater.found());
    EXPECT_EQ(less.interval.lower, 0.0);
    EXPECT_NEAR(less.interval.upper, twoSided.interval.upper, 1e-15);
    EXPECT_NEAR(greater.interval.lower, twoSided.interval.lower, 1e-15);
    EXPECT_EQ(greater.interval.upper, 1.0);
  }
}

struct AlternativeRow {
  const char* text;
  std::optional<Alternative> alternative;
};

class AlternativeNames : public testing::TestWithParam<AlternativeRow> {};

// As scipy and the command line spell them, and as R does.
TEST_P(AlternativeNames, NameTheirAlternative) {
  EXPECT_EQ(AlternativeNamed(GetParam().text), GetParam().alternative) << GetParam().text;
  if (GetParam().alternative) {
    EXPECT_EQ(AlternativeNamed(AlternativeName(*GetParam().alternative)), GetParam().alternative);
  }
}

INSTANTIATE_TEST_SUITE_P(Spellings, AlternativeNames,
                         testing::Values(AlternativeRow{"two-sided", Alternative::TwoSided},
                                         AlternativeRow{"two_sided", Alternative::TwoSided},
                                         AlternativeRow{"two.sided", Alternative::TwoSided},
                                         AlternativeRow{"less", Alternative::Less},
                                         AlternativeRow{"greater", Alternative::Greater},
                                         AlternativeRow{"", std::nullopt},
                                         AlternativeRow{"upper", std::nullopt},
                                         AlternativeRow{"Less", std::nullopt},
                                         AlternativeRow{"two", std::nullopt}));

}  // namespace
}  // namespace waldci
