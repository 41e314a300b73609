/*
 * Works out how often a confidence interval holds the true proportion, by adding exact binomial
 * probabilities rather than by simulation. The work comes in two stages: IntervalsForEveryCount
 * tabulates a method's interval for each count from 0 to n, and CoveragesAt then adds up, at a
 * given p, the probabilities of the counts whose interval holds p. The tables do not depend on p,
 * so one set serves many values of p. Faults come back as values: a caller checks the table's
 * fault and the proportion before CoveragesAt, which checks neither.
 */
#include "Coverage.h"

#include <algorithm>
#include <boost/math/distributions/binomial.hpp>
#include <cerrno>
#include <cmath>
#include <string>

#include "BoostPolicy.h"
#include "ComputeInterval.h"
#include "LevelTable.h"
#include "Reasons.h"

namespace waldci {

namespace {

// The terms left out beyond the last one added on each side stay below
// this share of the sum.
constexpr double kNegligible = 0x1p-60;

// The tabled level `levelPercent` is, if it is one.
std::optional<std::int32_t> tabledLevel(double levelPercent) {
  for (const LevelEntry& entry : LevelTable) {
    // An exact comparison: 95.0 matches the entry 95, while 95.5 or 94.999 matches none.
    if (levelPercent == entry.level) return entry.level;
  }
  return std::nullopt;
}

std::string sampleSizeWords() {
  return "the sample size is not from 1 to " + std::to_string(kLargestCoverageSampleSize);
}

std::string tabledLevelWords() {
  std::string words = "the normal interval has a tabled z only at ";
  for (std::size_t i = 0; i < LevelTable.size(); ++i) {
    // With three entries the second is preceded by a comma and the last by "and", as in "a, b and
    // c %".
    if (i > 0) words += i + 1 < LevelTable.size() ? ", " : " and ";
    words += std::to_string(LevelTable[i].level);
  }
  return words + " %";
}

// Adds each method's probability of x where its interval holds p.
struct CoverageSums {
  std::span<const CoverageIntervals* const> methods;
  double p;
  std::span<double> sums;

  void add(std::int64_t x, double probability) const {
    for (std::size_t i = 0; i < methods.size(); ++i) {
      // The count itself is the index, so byObserved must hold the intervals in order from x = 0.
      const ProportionInterval& interval = methods[i]->byObserved[static_cast<std::size_t>(x)];
      if (interval.lower <= p && p <= interval.upper) sums[i] += probability;
    }
  }
};

}  // namespace

std::string_view CoverageMethodName(CoverageMethod method) {
  return method.normal() ? kNormalMethodName : NamesOf(*method.compared).name;
}

std::string_view CoverageMethodTitle(CoverageMethod method) {
  return method.normal() ? kNormalMethodTitle : NamesOf(*method.compared).title;
}

std::optional<CoverageMethod> CoverageMethodNamed(std::string_view name) {
  // Compared first, and only in this exact spelling; the other names also go by alias or with "_",
  // so "beta" gives Clopper-Pearson.
  if (name == kNormalMethodName) return CoverageMethod{};
  const std::optional<CompareMethod> compared = CompareMethodNamed(name);
  if (!compared) return std::nullopt;
  return CoverageMethod{compared};
}

std::array<CoverageMethod, kCompareMethods.size() + 1> AllCoverageMethods() {
  std::array<CoverageMethod, kCompareMethods.size() + 1> methods{};
  for (std::size_t i = 0; i < kCompareMethods.size(); ++i) {
    // Slot 0 keeps its empty `compared`, which is what marks the normal interval.
    methods[i + 1].compared = kCompareMethods[i].method;
  }
  return methods;
}

std::string_view CoverageFaultText(CoverageFault fault) {
  // Static because the function returns a view: the text must outlive the call.
  static const std::string kSampleSize = sampleSizeWords();
  static const std::string kTabledLevel = tabledLevelWords();
  switch (fault) {
    case CoverageFault::None:
      return {};
    case CoverageFault::SampleSizeOutOfRange:
      return kSampleSize;
    case CoverageFault::LevelOutOfRange:
      return CompareOutcomeText(CompareOutcome::Kind::LevelOutOfRange);
    case CoverageFault::LevelWithoutTabledZ:
      return kTabledLevel;
    case CoverageFault::ProportionOutOfRange:
      return "the true proportion is not from 0 to 1";
    case CoverageFault::NoOneSidedNormal:
      return kNoOneSidedNormalInterval;
    case CoverageFault::NoQuantile:
      break;
  }
  return CompareOutcomeText(CompareOutcome::Kind::NoQuantile);
}

CoverageIntervals IntervalsForEveryCount(const FloatingPointModeGuard& mode, CoverageMethod method,
                                         std::int64_t sampleSize, double levelPercent,
                                         Alternative alternative) {
  if (sampleSize < 1 || sampleSize > kLargestCoverageSampleSize) {
    return {CoverageFault::SampleSizeOutOfRange, {}};
  }
  // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
  if (!(levelPercent > 0 && levelPercent < 100)) return {CoverageFault::LevelOutOfRange, {}};
  const std::optional<std::int32_t> tabled = tabledLevel(levelPercent);
  // Tested before the tabled level, so a one-sided normal interval at 97 % reports
  // NoOneSidedNormal.
  if (method.normal() && alternative != Alternative::TwoSided) {
    return {CoverageFault::NoOneSidedNormal, {}};
  }
  if (method.normal() && !tabled) return {CoverageFault::LevelWithoutTabledZ, {}};

  CoverageIntervals intervals;
  intervals.byObserved.reserve(static_cast<std::size_t>(sampleSize) + 1);
  for (std::int64_t x = 0; x <= sampleSize; ++x) {
    if (method.normal()) {
      // The sample sizes here are far within the window's entries.
      const NormalBounds bounds = *NormalInterval(mode, static_cast<std::int32_t>(sampleSize),
                                                  static_cast<std::int32_t>(x), *tabled);
      intervals.byObserved.push_back(
          {SixByteRealToDouble(bounds.lower), SixByteRealToDouble(bounds.upper)});
      continue;
    }
    const CompareOutcome outcome =
        CompareInterval(mode, *method.compared, x, sampleSize, levelPercent, alternative);
    // One failed count drops the whole table, since a sum with a count missing would not be the
    // coverage.
    if (!outcome.found()) return {CoverageFault::NoQuantile, {}};
    intervals.byObserved.push_back(outcome.interval);
  }
  return intervals;
}

CoverageFault CheckTrueProportion(double proportion) {
  return proportion >= 0 && proportion <= 1 ? CoverageFault::None
                                            : CoverageFault::ProportionOutOfRange;
}

void CoveragesAt(const FloatingPointModeGuard&, std::span<const CoverageIntervals* const> methods,
                 double p, std::span<double> coverages) {
  std::fill(coverages.begin(), coverages.end(), 0.0);
  // Must come before n is read from the first method's table.
  if (methods.empty()) return;
  const CoverageSums sums{methods, p, coverages};
  const auto n = static_cast<std::int64_t>(methods[0]->byObserved.size()) - 1;
  // All the probability lies on one count here. The general path would divide by zero: in p / (1 -
  // p) at p = 1, and by odds at p = 0.
  if (p == 0 || p == 1) {
    sums.add(p == 0 ? 0 : n, 1.0);
    return;
  }
  // Boost reports through errno; the caller's errno is kept.
  const int callersErrno = errno;
  const boost::math::binomial_distribution<double, DoublePolicy> binomial(static_cast<double>(n),
                                                                          p);
  const auto probability = [&](std::int64_t x) {
    return boost::math::pdf(binomial, static_cast<double>(x));
  };
  // From the most likely count outward: on each side the terms fall, and
  // each next one is at most `ratio` times the last, so the rest adds up to
  // at most term · ratio / (1 − ratio).
  const std::int64_t mostLikely =
      std::min(n, static_cast<std::int64_t>(std::floor(static_cast<double>(n + 1) * p)));
  double total = probability(mostLikely);
  sums.add(mostLikely, total);
  const double odds = p / (1 - p);
  // The bound is that of a geometric series, which has a finite sum only for a ratio below 1; at a
  // larger ratio 1 - ratio would be negative and the test would pass wrongly. `total` is the sum
  // so far, from both sides.
  const auto negligibleBeyond = [&](double term, double ratio) {
    return ratio < 1 && term * ratio / (1 - ratio) < kNegligible * total;
  };
  for (std::int64_t x = mostLikely + 1; x <= n; ++x) {
    const double term = probability(x);
    sums.add(x, term);
    total += term;
    // The ratio is P(x + 1) / P(x). For n = 10 and p = 0.3 the start is floor(3.3) = 3 and odds is
    // 3/7; at x = 4 the ratio is 6/5 · 3/7, about 0.51, so the terms beyond add up to at most
    // about 1.06 times this one.
    if (negligibleBeyond(term, static_cast<double>(n - x) / static_cast<double>(x + 1) * odds)) {
      break;
    }
  }
  for (std::int64_t x = mostLikely - 1; x >= 0; --x) {
    const double term = probability(x);
    sums.add(x, term);
    total += term;
    // The mirror image, P(x - 1) / P(x): in the same example x = 2 gives 2/9 divided by 3/7, about
    // 0.52.
    if (negligibleBeyond(term, static_cast<double>(x) / static_cast<double>(n - x + 1) / odds)) {
      break;
    }
  }
  // A return added between the saving of errno and this line would have to restore it as well.
  errno = callersErrno;
}

}  // namespace waldci
