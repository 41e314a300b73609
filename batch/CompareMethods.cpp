/*
 * Computes a proportion's confidence interval by one of four methods and converts between those
 * methods and their names. CompareInterval widens the counts to double, then hands them to a
 * closed formula (Wilson, Agresti–Coull) or to centralBeta with the shapes of two beta
 * distributions. Both routes start from the same tail probability for the level.
 */
#include "CompareMethods.h"

#include <algorithm>
#include <boost/math/distributions/beta.hpp>
#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <string>

namespace waldci::batch {

namespace {

// Half of what the level leaves out: 95 gives 5 / 100 / 2 = 0.025.
double tailProbability(std::int32_t level) {
  return (100.0 - level) / 100.0 / 2.0;
}

// The upper quantile z with P(Z > z) = alpha / 2.
double criticalValue(std::int32_t level) {
  static const boost::math::normal standardNormal;
  // The complement takes the upper tail as it is, without a rounding 1 - tail; level 95 gives
  // about 1.96.
  return boost::math::quantile(boost::math::complement(standardNormal, tailProbability(level)));
}

ProportionInterval wilson(double x, double n, std::int32_t level) {
  const double q = x / n;
  const double crit = criticalValue(level);
  const double crit2 = crit * crit;
  const double denominator = 1 + crit2 / n;
  const double center = (q + crit2 / (2 * n)) / denominator;
  const double distance = crit * std::sqrt(q * (1 - q) / n + crit2 / (4 * n * n)) / denominator;
  // At x = 0 center and distance are both crit2 / (2n) / denominator, so rounding alone could move
  // the bound off 0; x = n mirrors this.
  return {x == 0 ? 0.0 : center - distance, x == n ? 1.0 : center + distance};
}

ProportionInterval agrestiCoull(double x, double n, std::int32_t level) {
  const double crit = criticalValue(level);
  const double crit2 = crit * crit;
  const double adjustedSize = n + crit2;
  const double adjusted = (x + crit2 / 2) / adjustedSize;
  const double distance = crit * std::sqrt(adjusted * (1 - adjusted) / adjustedSize);
  // Near the edges the distance can exceed the center: x = 0, n = 24 at level 95 gives about 0.069
  // - 0.094, cut to 0.
  return {std::max(adjusted - distance, 0.0), std::min(adjusted + distance, 1.0)};
}

// The central interval of the beta distributions with the given shapes on
// each side; a shape of zero stands for the edge, where the bound is 0 or 1.
ProportionInterval centralBeta(double lowerA, double lowerB, double upperA, double upperB,
                               std::int32_t level) {
  const double tail = tailProbability(level);
  ProportionInterval interval{0.0, 1.0};
  // A zero shape lies outside the inverse's domain, so that side keeps its initial bound.
  if (lowerA > 0) interval.lower = boost::math::ibeta_inv(lowerA, lowerB, tail);
  if (upperB > 0) interval.upper = boost::math::ibetac_inv(upperA, upperB, tail);
  return interval;
}

}  // namespace

ProportionInterval CompareInterval(CompareMethod method, std::int64_t observed,
                                   std::int64_t sampleSize, std::int32_t level) {
  const auto x = static_cast<double>(observed);
  const auto n = static_cast<double>(sampleSize);
  switch (method) {
    case CompareMethod::Wilson:
      return wilson(x, n, level);
    case CompareMethod::AgrestiCoull:
      return agrestiCoull(x, n, level);
    case CompareMethod::ClopperPearson:
      return centralBeta(x, n - x + 1, x + 1, n - x, level);
    case CompareMethod::Jeffreys:
      // Adding 0.5 keeps the shapes above zero, so the edges are passed as 0 here;
      // Clopper–Pearson's x and n - x reach 0 by themselves.
      return centralBeta(x == 0 ? 0 : x + 0.5, n - x + 0.5, x + 0.5, x == n ? 0 : n - x + 0.5,
                         level);
  }
  return {};
}

std::optional<CompareMethod> CompareMethodNamed(std::string_view name) {
  std::string spelled(name);
  // Only the separator is evened out, not the case: "agresti_coull" is found, "Wilson" is not.
  std::replace(spelled.begin(), spelled.end(), '_', '-');
  if (spelled == "wilson") return CompareMethod::Wilson;
  if (spelled == "agresti-coull") return CompareMethod::AgrestiCoull;
  if (spelled == "clopper-pearson" || spelled == "beta") return CompareMethod::ClopperPearson;
  if (spelled == "jeffreys") return CompareMethod::Jeffreys;
  return std::nullopt;
}

std::string_view CompareColumnPrefix(CompareMethod method) {
  switch (method) {
    case CompareMethod::Wilson:
      return "wilson";
    case CompareMethod::AgrestiCoull:
      return "agresti_coull";
    case CompareMethod::ClopperPearson:
      return "clopper_pearson";
    case CompareMethod::Jeffreys:
      break;
  }
  return "jeffreys";
}

}  // namespace waldci::batch
