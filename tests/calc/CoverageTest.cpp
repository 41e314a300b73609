// The coverage probabilities: against a table summed in Python's exact
// fractions over intervals from statsmodels and R's steps
// (scripts/make_coverage_reference.py), at the edges, and where each fault
// stops them.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "Coverage.h"

namespace waldci {
namespace {

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t comma = line.find(',');
    fields.push_back(line.substr(0, comma));
    if (comma == std::string_view::npos) return fields;
    line.remove_prefix(comma + 1);
  }
}

template <typename Number>
Number Read(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
  return value;
}

double CoverageOf(std::string_view name, std::int64_t n, double level, double p) {
  const FloatingPointModeGuard mode;
  const std::optional<CoverageMethod> method = CoverageMethodNamed(name);
  EXPECT_TRUE(method) << name;
  const CoverageIntervals intervals = IntervalsForEveryCount(mode, *method, n, level);
  EXPECT_EQ(intervals.fault, CoverageFault::None) << name << " n = " << n << " at " << level;
  const CoverageIntervals* const methods[] = {&intervals};
  double coverage = -1;
  CoveragesAt(mode, methods, p, std::span(&coverage, 1));
  return coverage;
}

TEST(Coverage, AgreesWithExactFractions) {
  const FloatingPointModeGuard mode;  // the C library reads decimals in the rounding mode
  std::ifstream in(WALDCI_COVERAGE_REFERENCE);
  ASSERT_TRUE(in) << "cannot read " << WALDCI_COVERAGE_REFERENCE;
  double largest = 0;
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
    const double ours = CoverageOf(fields[3], Read<std::int64_t>(fields[0]),
                                   Read<double>(fields[2]), Read<double>(fields[1]));
    const double difference = std::abs(ours - Read<double>(fields[4]));
    largest = std::max(largest, difference);
    EXPECT_LE(difference, 1e-14) << line << ": " << ours;
    ++cases;
  }
  EXPECT_GT(cases, 0);
  std::cout << "largest difference " << largest << " over " << cases << " cases\n";
}

// At p = 0 every count is 0, at p = 1 every count is n, and every interval
// of those counts holds the edge.
TEST(Coverage, IsOneAtTheEdges) {
  for (const CoverageMethod method : AllCoverageMethods()) {
    const std::string_view name = CoverageMethodName(method);
    EXPECT_EQ(CoverageOf(name, 30, 95, 0.0), 1.0) << name;
    EXPECT_EQ(CoverageOf(name, 30, 95, 1.0), 1.0) << name;
  }
}

// Clopper-Pearson never covers less than its level, at any p: a sum that
// left out terms that matter, or summed some twice, shows here, also where
// only the few hundred counts around the most likely one are summed.
TEST(Coverage, OfClopperPearsonIsNeverBelowTheLevel) {
  for (const std::int64_t n : {10, 1000, 100000}) {
    for (const double p : {1e-7, 0.003, 0.25, 0.5, 0.81, 0.9999}) {
      const double coverage = CoverageOf("clopper-pearson", n, 95, p);
      EXPECT_GE(coverage, 0.95 - 1e-12) << "n = " << n << ", p = " << p;
      EXPECT_LE(coverage, 1.0 + 1e-12) << "n = " << n << ", p = " << p;
    }
  }
}

// The normal interval of 0 of n is [0, 0], which holds no p above 0: its
// coverage near the edge is far below the level, as in Brown, Cai and
// DasGupta (2001). At n = 30 and p = 0.01 only x = 1, 2 and 3 are covered
// (the interval of 3 is 0.1 -+ 0.1074, that of 4 begins at 0.0117).
TEST(Coverage, OfTheNormalIntervalCollapsesNearTheEdge) {
  const double p = 0.01;
  const double covered = 30 * p * std::pow(1 - p, 29) + 435 * p * p * std::pow(1 - p, 28) +
                         4060 * p * p * p * std::pow(1 - p, 27);
  EXPECT_NEAR(CoverageOf("wald", 30, 95, p), covered, 1e-15);
}

struct FaultCase {
  const char* name;
  const char* method;
  std::int64_t sampleSize;
  double level;
  CoverageFault fault;
};

class CoverageFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(CoverageFaults, SayWhy) {
  const FaultCase& c = GetParam();
  const FloatingPointModeGuard mode;
  const CoverageIntervals intervals =
      IntervalsForEveryCount(mode, *CoverageMethodNamed(c.method), c.sampleSize, c.level);
  EXPECT_EQ(intervals.fault, c.fault);
  EXPECT_TRUE(intervals.byObserved.empty());
  EXPECT_FALSE(CoverageFaultText(c.fault).empty());
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Faults, CoverageFaults,
    testing::Values(FaultCase{"NoSample", "wilson", 0, 95, CoverageFault::SampleSizeOutOfRange},
                    FaultCase{"SampleTooLarge", "wald", kLargestCoverageSampleSize + 1, 95,
                              CoverageFault::SampleSizeOutOfRange},
                    FaultCase{"LevelHundred", "jeffreys", 30, 100, CoverageFault::LevelOutOfRange},
                    FaultCase{"LevelNotANumber", "wald", 30, kNaN, CoverageFault::LevelOutOfRange},
                    FaultCase{"NormalWithoutTabledZ", "wald", 30, 97.5,
                              CoverageFault::LevelWithoutTabledZ}),
    [](const auto& info) { return info.param.name; });

// A one-sided interval covers p with all of α on one side: Clopper-Pearson's
// upper bound alone still covers at least the level (all of it at
// p = 0.02, below the upper bound of x = 0).
TEST(Coverage, OfOneSidedIntervals) {
  const FloatingPointModeGuard mode;
  const CoverageIntervals less = IntervalsForEveryCount(
      mode, *CoverageMethodNamed("clopper-pearson"), 50, 90, Alternative::Less);
  ASSERT_EQ(less.fault, CoverageFault::None);
  const CoverageIntervals* const methods[] = {&less};
  for (const double p : {0.02, 0.3, 0.77}) {
    double coverage = 0;
    CoveragesAt(mode, methods, p, std::span(&coverage, 1));
    EXPECT_GE(coverage, 0.9 - 1e-12) << p;
    EXPECT_LE(coverage, 1.0 + 1e-12) << p;
  }
  EXPECT_EQ(IntervalsForEveryCount(mode, CoverageMethod{}, 50, 90, Alternative::Greater).fault,
            CoverageFault::NoOneSidedNormal);
}

TEST(CoverageFaults, TrueProportionFromZeroToOne) {
  for (const double p : {0.0, 0.5, 1.0}) EXPECT_EQ(CheckTrueProportion(p), CoverageFault::None);
  for (const double p : {-0.01, 1.01, kNaN}) {
    EXPECT_EQ(CheckTrueProportion(p), CoverageFault::ProportionOutOfRange) << p;
  }
  EXPECT_EQ(CoverageFaultText(CoverageFault::LevelWithoutTabledZ),
            "the normal interval has a tabled z only at 90, 95 and 99 %");
}

TEST(CoverageMethods, AreNamedAsUsersPickThem) {
  EXPECT_TRUE(CoverageMethodNamed("wald")->normal());
  EXPECT_EQ(CoverageMethodNamed("beta")->compared, CompareMethod::ClopperPearson);
  EXPECT_FALSE(CoverageMethodNamed("normal"));
  for (const CoverageMethod method : AllCoverageMethods()) {
    EXPECT_EQ(CoverageMethodNamed(CoverageMethodName(method)), method);
    EXPECT_FALSE(CoverageMethodTitle(method).empty());
  }
}

}  // namespace
}  // namespace waldci
