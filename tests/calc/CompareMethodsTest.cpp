/*
 * Checks properties that the compared intervals must have whatever their exact digits: exact
 * edges, symmetry, growth with the level, a reason when there is no interval, and results that do
 * not depend on the processor's floating-point mode. Most tests run once per method and loop over
 * shared levels and samples; the name tests tie the method table to the spellings it accepts. The
 * mode test changes the control registers of the running thread, so it must put them back before
 * anything else computes or prints. Exact digits play no part here.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "CompareMethods.h"
#include "FloatingPointMode.h"
#include "FloatingPointProbe.h"

namespace waldci {
namespace {

// Up to 2^53 a double holds every whole number exactly; 2^53 + 1 is the first it cannot hold.
constexpr std::int64_t kTwoTo53 = std::int64_t{1} << 53;
// The largest signed 32-bit number.
constexpr std::int64_t kLargestWindowSample = 2147483647;
// In percent, and in rising order: WidensWithTheLevel compares each level with the one before it.
constexpr double kLevels[] = {80, 90, 95, 97.5, 99, 99.9};

// Makes a test name from the column prefix, which has underscores where the method's name has
// hyphens, since test names may not contain hyphens: wilson_cc becomes Wilson_cc. The arithmetic
// on the first letter expects it to be lower case.
std::string MethodName(CompareMethod method) {
  std::string name(NamesOf(method).columnPrefix);
  name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

class EveryMethod : public testing::TestWithParam<CompareMethod> {};

INSTANTIATE_TEST_SUITE_P(Methods, EveryMethod,
                         testing::Values(CompareMethod::Wilson, CompareMethod::WilsonCorrected,
                                         CompareMethod::AgrestiCoull, CompareMethod::ClopperPearson,
                                         CompareMethod::Jeffreys),
                         [](const auto& info) { return MethodName(info.param); });

// Nothing observed, or everything: the interval reaches the edge on that
// side, exactly, and stays inside on the other, from one case to samples far
// beyond the window's (near 2^53 the far bound of Agresti-Coull rounds onto
// the edge as well).
TEST_P(EveryMethod, ReachesTheEdgeAtNoneAndAll) {
  // One case is the hardest for staying inside on the far side, as the interval is widest there;
  // 10^12 brings the far bound close to the edge.
  for (const std::int64_t n : {std::int64_t{1}, std::int64_t{2}, std::int64_t{30},
                               kLargestWindowSample, std::int64_t{1000000000000}}) {
    for (const double level : kLevels) {
      SCOPED_TRACE("n = " + std::to_string(n) + ", level " + std::to_string(level));
      const CompareOutcome none = CompareInterval(GetParam(), 0, n, level);
      ASSERT_TRUE(none.found());
      // Compared without a tolerance: a bound that is merely tiny, or a rounding error below 0,
      // would fail.
      EXPECT_EQ(none.interval.lower, 0.0);
      EXPECT_GT(none.interval.upper, 0.0);
      EXPECT_LT(none.interval.upper, 1.0);
      const CompareOutcome all = CompareInterval(GetParam(), n, n, level);
      ASSERT_TRUE(all.found());
      EXPECT_EQ(all.interval.upper, 1.0);
      EXPECT_GT(all.interval.lower, 0.0);
      EXPECT_LT(all.interval.lower, 1.0);
    }
  }
}

// Every method treats successes and failures alike: the interval of n - x is
// the mirror image of that of x. A shape parameter or a sign put on the
// wrong side shows here at once.
TEST_P(EveryMethod, MirrorsWhenSuccessesAndFailuresSwap) {
  struct Case {
    std::int64_t observed;
    std::int64_t sampleSize;
  };
  // The sample sizes are whole numbers up to 2^53, so n - x is exact and a difference can only
  // come from the method. 2^53 / 3 is cut to a whole number, which keeps the two sides unequal.
  for (const Case c : {Case{0, 1}, Case{1, 3}, Case{14, 25}, Case{56, 200}, Case{1, 1000000},
                       Case{12345, kLargestWindowSample}, Case{kTwoTo53 / 3, kTwoTo53}}) {
    for (const double level : kLevels) {
      SCOPED_TRACE(std::to_string(c.observed) + " of " + std::to_string(c.sampleSize) + ", level " +
                   std::to_string(level));
      const CompareOutcome direct = CompareInterval(GetParam(), c.observed, c.sampleSize, level);
      const CompareOutcome mirror =
          CompareInterval(GetParam(), c.sampleSize - c.observed, c.sampleSize, level);
      ASSERT_TRUE(direct.found());
      ASSERT_TRUE(mirror.found());
      // The lower bound of x faces the upper bound of n - x: for 14 of 25 the partner is 11 of 25.
      // The tolerance is absolute and leaves room for the rounding of both searches and of the
      // subtraction.
      EXPECT_NEAR(direct.interval.lower, 1 - mirror.interval.upper, 1e-14);
      EXPECT_NEAR(direct.interval.upper, 1 - mirror.interval.lower, 1e-14);
    }
  }
}

// A higher level gives a wider interval (away from the edges, where
// Agresti-Coull is cut).
TEST_P(EveryMethod, WidensWithTheLevel) {
  for (const std::int64_t observed : {4, 6, 9}) {
    // An inverted start, so that the first level passes with any interval inside 0 to 1; from then
    // on each level must be strictly wider on both sides.
    double lower = 1;
    double upper = 0;
    for (const double level : kLevels) {
      const CompareOutcome outcome = CompareInterval(GetParam(), observed, 13, level);
      ASSERT_TRUE(outcome.found());
      EXPECT_LT(outcome.interval.lower, lower) << observed << " of 13 at " << level;
      EXPECT_GT(outcome.interval.upper, upper) << observed << " of 13 at " << level;
      lower = outcome.interval.lower;
      upper = outcome.interval.upper;
    }
  }
}

// Entries that give no interval, with the reason expected from each method.
struct NoIntervalRow {
  const char* name;
  std::int64_t observed;
  std::int64_t sampleSize;
  double level;
  CompareOutcome::Kind kind;
};

class NoInterval : public testing::TestWithParam<NoIntervalRow> {};

TEST_P(NoInterval, SaysWhy) {
  const NoIntervalRow& row = GetParam();
  // The reason must not depend on the method, so each row runs through the whole table; every
  // reason must also have a text to show.
  for (const CompareMethodNames& names : kCompareMethods) {
    const CompareOutcome outcome =
        CompareInterval(names.method, row.observed, row.sampleSize, row.level);
    EXPECT_EQ(outcome.kind, row.kind) << names.name;
    EXPECT_FALSE(CompareOutcomeText(outcome.kind).empty()) << names.name;
  }
}

using Kind = CompareOutcome::Kind;
// Comparisons with NaN are false, so a check written as level <= 0 || level >= 100 would let it
// through; the row LevelNotANumber catches that.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Where two entries are out of range the row fixes which is named: with a sample of -5 the
// observed 0 is above the sample too, yet the sample size is the reason. The levels 0 and 100 are
// themselves outside the range.
INSTANTIATE_TEST_SUITE_P(
    Reasons, NoInterval,
    testing::Values(
        NoIntervalRow{"EmptySample", 0, 0, 95, Kind::SampleSizeOutOfRange},
        NoIntervalRow{"NegativeSample", 0, -5, 95, Kind::SampleSizeOutOfRange},
        NoIntervalRow{"SampleBeyondExactDoubles", 1, kTwoTo53 + 1, 95, Kind::SampleSizeOutOfRange},
        NoIntervalRow{"NegativeObserved", -1, 10, 95, Kind::ObservedNumberOutOfRange},
        NoIntervalRow{"ObservedAboveSample", 11, 10, 95, Kind::ObservedNumberOutOfRange},
        NoIntervalRow{"LevelZero", 3, 10, 0, Kind::LevelOutOfRange},
        NoIntervalRow{"LevelHundred", 3, 10, 100, Kind::LevelOutOfRange},
        NoIntervalRow{"LevelAsFraction", 3, 10, -0.95, Kind::LevelOutOfRange},
        NoIntervalRow{"LevelNotANumber", 3, 10, kNaN, Kind::LevelOutOfRange}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a method the text must not be recognised.
struct NameRow {
  const char* text;
  std::optional<CompareMethod> method;
};

class MethodNames : public testing::TestWithParam<NameRow> {};

TEST_P(MethodNames, NameTheirMethod) {
  EXPECT_EQ(CompareMethodNamed(GetParam().text), GetParam().method) << GetParam().text;
}

// Hyphen and underscore are interchangeable, and beta is a second name for Clopper-Pearson.
// Matching is whole and case-sensitive: a trailing separator, a missing one or a capital letter is
// enough to refuse the text.
INSTANTIATE_TEST_SUITE_P(Spellings, MethodNames,
                         testing::Values(NameRow{"wilson", CompareMethod::Wilson},
                                         NameRow{"wilson-cc", CompareMethod::WilsonCorrected},
                                         NameRow{"wilson_cc", CompareMethod::WilsonCorrected},
                                         NameRow{"agresti_coull", CompareMethod::AgrestiCoull},
                                         NameRow{"clopper-pearson", CompareMethod::ClopperPearson},
                                         NameRow{"beta", CompareMethod::ClopperPearson},
                                         NameRow{"jeffreys", CompareMethod::Jeffreys},
                                         NameRow{"", std::nullopt}, NameRow{"wald", std::nullopt},
                                         NameRow{"wilson-", std::nullopt},
                                         NameRow{"wilsoncc", std::nullopt},
                                         NameRow{"Wilson", std::nullopt},
                                         NameRow{"wilson_cc_", std::nullopt}));

TEST(MethodTable, ColumnPrefixIsTheNameWithUnderscores) {
  for (const CompareMethodNames& names : kCompareMethods) {
    std::string prefix(names.name);
    for (char& c : prefix) c = c == '-' ? '_' : c;
    EXPECT_EQ(names.columnPrefix, prefix);
    // Compares addresses: NamesOf must return the table's own entry, not a copy or another row.
    EXPECT_EQ(&NamesOf(names.method), &names);
    // The prefix of a column can be turned back into its method.
    EXPECT_EQ(CompareMethodNamed(names.columnPrefix), names.method);
  }
}

#if defined(__i386__) || defined(__x86_64__)

// The words to load into the two floating-point units: the x87 control word and the SSE register
// MXCSR. They are separate, so a row can change one and leave the program's value in the other.
struct ForeignMode {
  const char* name;
  std::uint16_t fpuControlWord;
  std::uint32_t sseControl;
};

class UnderForeignMode : public testing::TestWithParam<ForeignMode> {};

// A library of the process may have loaded another mode: the x87 word at
// 24-bit or 53-bit precision, another rounding on either unit, or flush to
// zero. The intervals and their percentages keep every bit, and the mode is
// given back as found.
TEST_P(UnderForeignMode, GivesTheSameBitsAndLeavesTheModeAsFound) {
  struct Case {
    CompareMethod method;
    std::int64_t observed;
    std::int64_t sampleSize;
    double level;
  };
  // Seven samples at six levels, 42 cases for each method, built before the mode changes so that
  // both runs take the same input.
  std::vector<Case> cases;
  for (const CompareMethodNames& names : kCompareMethods) {
    for (const auto& [observed, sampleSize] : {std::pair<std::int64_t, std::int64_t>{0, 1},
                                               {3, 7},
                                               {14, 25},
                                               {56, 200},
                                               {1, 1000000},
                                               {999999, 1000000},
                                               {12345, kLargestWindowSample}}) {
      for (const double level : kLevels) {
        cases.push_back({names.method, observed, sampleSize, level});
      }
    }
  }
  // Each interval, then its bounds in percent.
  const auto computeAll = [&cases] {
    // Two results per case: the interval at 2k and its percentages at 2k + 1. The check below
    // relies on this order.
    std::vector<ProportionInterval> results;
    for (const Case& c : cases) {
      const CompareOutcome outcome = CompareInterval(c.method, c.observed, c.sampleSize, c.level);
      results.push_back(outcome.interval);
      results.push_back(InPercent(outcome.interval));
    }
    return results;
  };
  // The run to compare with, made before any foreign mode is loaded.
  const std::vector<ProportionInterval> own = computeAll();

  const ForeignMode& foreign = GetParam();
  // Saved here to be restored after the foreign run.
  const std::uint16_t ownFpu = test_support::CurrentFpuControlWord();
  const std::uint32_t ownSse = test_support::CurrentSseControl();
  asm volatile("fldcw %0" : : "m"(foreign.fpuControlWord));
  asm volatile("ldmxcsr %0" : : "m"(foreign.sseControl));
  const std::vector<ProportionInterval> underForeign = computeAll();
  // Read right after the computation, before the restoring below overwrites what it left.
  const std::uint16_t fpuAfter = test_support::CurrentFpuControlWord();
  const std::uint32_t sseAfter = test_support::CurrentSseControl();
  // The test's own mode returns before the first check, so that the comparisons and the formatting
  // of messages do not run under the foreign one.
  asm volatile("fldcw %0" : : "m"(ownFpu));
  asm volatile("ldmxcsr %0" : : "m"(ownSse));

  EXPECT_EQ(fpuAfter, foreign.fpuControlWord);
  // The low six bits of MXCSR are exception flags that arithmetic sets and leaves set; only the
  // control bits must be as found. The x87 unit keeps its flags in a separate status word, so its
  // control word is compared whole.
  EXPECT_EQ(sseAfter & ~0x3Fu, foreign.sseControl);
  for (std::size_t i = 0; i < own.size(); ++i) {
    // Result 5, for instance, is case 2 in percent.
    const Case& c = cases[i / 2];
    SCOPED_TRACE(std::string(NamesOf(c.method).name) + " " + std::to_string(c.observed) + " of " +
                 std::to_string(c.sampleSize) + " at " + std::to_string(c.level) +
                 (i % 2 ? " in percent" : ""));
    // Compares bit patterns, as == would take 0.0 and -0.0 for equal.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(underForeign[i].lower),
              std::bit_cast<std::uint64_t>(own[i].lower));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(underForeign[i].upper),
              std::bit_cast<std::uint64_t>(own[i].upper));
  }
}

// In the x87 word bits 8 and 9 set the precision and bits 10 and 11 the rounding: 0x007F is 24-bit
// to nearest, 0x0B7F full precision rounding up. In MXCSR bits 13 and 14 set the rounding and bit
// 15 flushes to zero: 0x3F80 rounds down. The words written out here keep all exceptions masked,
// so an inexact result raises no signal.
INSTANTIATE_TEST_SUITE_P(
    Modes, UnderForeignMode,
    testing::Values(ForeignMode{"X87Single", 0x007F, kProgramSseControl},
                    ForeignMode{"X87Double", 0x027F, kProgramSseControl},
                    ForeignMode{"X87TowardZero", 0x0F7F, kProgramSseControl},
                    ForeignMode{"SseDown", kProgramFpuControlWord, 0x3F80},
                    ForeignMode{"SseUp", kProgramFpuControlWord, 0x5F80},
                    ForeignMode{"SseTowardZero", kProgramFpuControlWord, 0x7F80},
                    ForeignMode{"SseFlushToZero", kProgramFpuControlWord, 0x9FC0},
                    ForeignMode{"BothForeign", 0x0B7F, 0x5FC0}),
    [](const auto& info) { return std::string(info.param.name); });

#endif

}  // namespace
}  // namespace waldci
