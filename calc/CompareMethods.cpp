#include "CompareMethods.h"

#include <algorithm>
#include <array>
#include <boost/math/distributions/normal.hpp>
#include <cerrno>
#include <cmath>

#include "BetaQuantile.h"
#include "BoostPolicy.h"
#include "FloatingPointMode.h"

namespace waldci {

namespace {

// Whole numbers up to 2^53 are exact in a double.
constexpr std::int64_t kLargestSampleSize = std::int64_t{1} << 53;

const boost::math::normal_distribution<double, DoublePolicy> kStandardNormal;

// What every interval at one level needs: the probability in the tail of
// each bound, α/2 for two bounds and α for one, and the normal quantile z
// with P(Z > z) equal to it, found from the tail as statsmodels finds it and
// from (1 + level) / 2, or the level itself for one bound, as R finds it
// (the rounding of (1 + level) / 2 moves z by up to 1e-14 at 99.9 %).
struct LevelQuantiles {
  double levelPercent = 0;
  bool oneSided = false;
  double tail = 0;
  double z = 0;
  double zAsR = 0;
};

LevelQuantiles computeQuantilesAt(double levelPercent, bool oneSided) {
  const double alpha = (100.0 - levelPercent) / 100.0;
  const double tail = oneSided ? alpha : alpha / 2.0;
  const double belowZ = oneSided ? levelPercent / 100 : (1 + levelPercent / 100) / 2;
  return {levelPercent, oneSided, tail,
          boost::math::quantile(boost::math::complement(kStandardNormal, tail)),
          boost::math::quantile(kStandardNormal, belowZ)};
}

// The same, remembered for the last few levels met on this thread: rows come
// at a handful of levels, and the quantiles cost as much as the Wilson
// interval itself. Every slot is filled under the program's floating-point
// mode, so a remembered value is the value computed afresh.
const LevelQuantiles& quantilesAt(double levelPercent, bool oneSided) {
  thread_local std::array<LevelQuantiles, 4> recent{};  // level 0: an empty slot
  thread_local std::size_t next = 0;
  for (const LevelQuantiles& quantiles : recent) {
    if (quantiles.levelPercent == levelPercent && quantiles.oneSided == oneSided) return quantiles;
  }
  LevelQuantiles& slot = recent[next];
  next = (next + 1) % recent.size();
  slot = computeQuantilesAt(levelPercent, oneSided);
  return slot;
}

ProportionInterval wilson(double x, double n, const LevelQuantiles& level) {
  const double q = x / n;
  const double crit = level.z;
  const double crit2 = crit * crit;
  const double denominator = 1 + crit2 / n;
  const double center = (q + crit2 / (2 * n)) / denominator;
  const double distance = crit * std::sqrt(q * (1 - q) / n + crit2 / (4 * n * n)) / denominator;
  return {x == 0 ? 0.0 : center - distance, x == n ? 1.0 : center + distance};
}

// R's prop.test for one sample, two-sided, with its default null value
// p = 0.5: the continuity correction is min(0.5, |x - n/2|), so none when x
// is exactly half of n; each side is the Wilson bound of the proportion
// moved by the correction, 0 or 1 where that leaves (0, 1). The same steps
// in the same order, so that the bounds round alike.
ProportionInterval wilsonCorrected(double x, double n, const LevelQuantiles& level) {
  const double z = level.zAsR;
  const double yates = std::min(0.5, std::abs(x - n * 0.5));
  const double z22n = z * z / (2 * n);
  const double estimate = x / n;
  const auto bound = [&](double pc, double sign) {
    return (pc + z22n + sign * z * std::sqrt(pc * (1 - pc) / n + z22n / (2 * n))) / (1 + 2 * z22n);
  };
  const double upperCentre = estimate + yates / n;
  const double upper = upperCentre >= 1 ? 1.0 : bound(upperCentre, 1);
  const double lowerCentre = estimate - yates / n;
  const double lower = lowerCentre <= 0 ? 0.0 : bound(lowerCentre, -1);
  return {std::max(lower, 0.0), std::min(upper, 1.0)};
}

ProportionInterval agrestiCoull(double x, double n, const LevelQuantiles& level) {
  const double crit = level.z;
  const double crit2 = crit * crit;
  const double adjustedSize = n + crit2;
  const double adjusted = (x + crit2 / 2) / adjustedSize;
  const double distance = crit * std::sqrt(adjusted * (1 - adjusted) / adjustedSize);
  return {std::max(adjusted - distance, 0.0), std::min(adjusted + distance, 1.0)};
}

// The central interval of the beta distributions with the given shapes on
// each side; a shape of zero stands for the edge, where the bound is 0 or 1.
ProportionInterval centralBeta(double lowerA, double lowerB, double upperA, double upperB,
                               const LevelQuantiles& level) {
  const TailProbability tail{level.tail, level.z};
  ProportionInterval interval{0.0, 1.0};
  if (lowerA > 0) interval.lower = BetaQuantileBelow(lowerA, lowerB, tail);
  if (upperB > 0) interval.upper = BetaQuantileAbove(upperA, upperB, tail);
  return interval;
}

// The bounds of a method at the level's tail; of a beta method only those
// the alternative keeps (a shape of zero skips a side).
ProportionInterval intervalOf(CompareMethod method, double x, double n, const LevelQuantiles& level,
                              Alternative alternative) {
  const bool lower = alternative != Alternative::Less;
  const bool upper = alternative != Alternative::Greater;
  switch (method) {
    case CompareMethod::Wilson:
      return wilson(x, n, level);
    case CompareMethod::WilsonCorrected:
      return wilsonCorrected(x, n, level);
    case CompareMethod::AgrestiCoull:
      return agrestiCoull(x, n, level);
    case CompareMethod::ClopperPearson:
      return centralBeta(lower ? x : 0, n - x + 1, x + 1, upper ? n - x : 0, level);
    case CompareMethod::Jeffreys:
      break;
  }
  return centralBeta(x == 0 || !lower ? 0 : x + 0.5, n - x + 0.5, x + 0.5,
                     x == n || !upper ? 0 : n - x + 0.5, level);
}

// A one-sided interval: its other bound at the edge.
ProportionInterval keptSides(ProportionInterval interval, Alternative alternative) {
  if (alternative == Alternative::Less) interval.lower = 0.0;
  if (alternative == Alternative::Greater) interval.upper = 1.0;
  return interval;
}

constexpr bool tableInEnumOrder() {
  for (std::size_t i = 0; i < kCompareMethods.size(); ++i) {
    if (static_cast<std::size_t>(kCompareMethods[i].method) != i) return false;
  }
  return true;
}
static_assert(tableInEnumOrder(), "NamesOf finds a method's names at its value");

bool isFraction(double value) {
  return value >= 0 && value <= 1;  // false for NaN
}

}  // namespace

const CompareMethodNames& NamesOf(CompareMethod method) {
  return kCompareMethods[static_cast<std::size_t>(method)];
}

std::optional<CompareMethod> CompareMethodNamed(std::string_view name) {
  const auto sameName = [name](std::string_view known) {
    return !known.empty() && known.size() == name.size() &&
           std::equal(known.begin(), known.end(), name.begin(),
                      [](char k, char n) { return k == n || (k == '-' && n == '_'); });
  };
  for (const CompareMethodNames& names : kCompareMethods) {
    if (sameName(names.name) || sameName(names.alias)) return names.method;
  }
  return std::nullopt;
}

std::string_view AlternativeName(Alternative alternative) {
  switch (alternative) {
    case Alternative::TwoSided:
      return "two-sided";
    case Alternative::Less:
      return "less";
    case Alternative::Greater:
      break;
  }
  return "greater";
}

std::optional<Alternative> AlternativeNamed(std::string_view name) {
  if (name == "two_sided" || name == "two.sided") name = "two-sided";
  for (const Alternative alternative :
       {Alternative::TwoSided, Alternative::Less, Alternative::Greater}) {
    if (name == AlternativeName(alternative)) return alternative;
  }
  return std::nullopt;
}

std::string_view CompareOutcomeText(CompareOutcome::Kind kind) {
  switch (kind) {
    case CompareOutcome::Kind::Interval:
      return {};
    case CompareOutcome::Kind::SampleSizeOutOfRange:
      return "the sample size is not from 1 to 2^53";
    case CompareOutcome::Kind::ObservedNumberOutOfRange:
      return "the observed number is not from 0 to the sample size";
    case CompareOutcome::Kind::LevelOutOfRange:
      return "the level is not between 0 and 100 %";
    case CompareOutcome::Kind::NoQuantile:
      break;
  }
  return "the quantile search did not converge";
}

CompareOutcome CompareInterval(CompareMethod method, std::int64_t observed, std::int64_t sampleSize,
                               double levelPercent, Alternative alternative) {
  const FloatingPointModeGuard mode;
  return CompareInterval(mode, method, observed, sampleSize, levelPercent, alternative);
}

CompareOutcome CompareInterval(const FloatingPointModeGuard&, CompareMethod method,
                               std::int64_t observed, std::int64_t sampleSize, double levelPercent,
                               Alternative alternative) {
  using Kind = CompareOutcome::Kind;
  if (sampleSize < 1 || sampleSize > kLargestSampleSize) return {{}, Kind::SampleSizeOutOfRange};
  if (observed < 0 || observed > sampleSize) return {{}, Kind::ObservedNumberOutOfRange};
  if (!(levelPercent > 0 && levelPercent < 100)) return {{}, Kind::LevelOutOfRange};

  // Boost reports through errno; the caller's errno is kept.
  const int callersErrno = errno;
  errno = 0;
  const ProportionInterval interval = keptSides(
      intervalOf(method, static_cast<double>(observed), static_cast<double>(sampleSize),
                 quantilesAt(levelPercent, alternative != Alternative::TwoSided), alternative),
      alternative);
  // A search that gave up, or a domain or pole error, is EDOM; ERANGE only
  // tells of an underflow in the C library, which leaves the result right.
  const bool failed = errno == EDOM || !isFraction(interval.lower) || !isFraction(interval.upper) ||
                      interval.lower > interval.upper;
  errno = callersErrno;
  if (failed) return {{}, Kind::NoQuantile};
  return {interval, Kind::Interval};
}

ProportionInterval InPercent(const ProportionInterval& fractions) {
  const FloatingPointModeGuard mode;
  return InPercent(mode, fractions);
}

ProportionInterval InPercent(const FloatingPointModeGuard&, const ProportionInterval& fractions) {
  return {100 * fractions.lower, 100 * fractions.upper};
}

}  // namespace waldci
