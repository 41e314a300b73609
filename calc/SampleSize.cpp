#include "SampleSize.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>
#include <optional>

#include "LevelTable.h"
#include "SixByteReal.h"

namespace waldci {

namespace {

using Whole = boost::multiprecision::cpp_int;

Whole digitsOf(const ShareValue& share) {
  Whole value = 0;
  for (const char digit : share.digits.view()) value = value * 10 + (digit - '0');
  return value;
}

Whole powerOfTen(std::int32_t exponent) {
  Whole power = 1;
  for (std::int32_t i = 0; i < exponent; ++i) power *= 10;
  return power;
}

// ⌈a / b⌉ for positive a and b, if at most kLargestNeededSampleSize: the
// smallest n with n b >= a, found by halving, which needs no division of
// whole numbers (whose code made the page's compressed WebAssembly 6 KB
// larger).
std::optional<std::uint64_t> ceilingOf(const Whole& a, const Whole& b) {
  if (b * kLargestNeededSampleSize < a) return std::nullopt;
  std::uint64_t low = 0;                          // low b < a
  std::uint64_t high = kLargestNeededSampleSize;  // high b >= a
  while (high - low > 1) {
    const std::uint64_t middle = low + (high - low) / 2;
    if (b * middle >= a) {
      high = middle;
    } else {
      low = middle;
    }
  }
  return high;
}

}  // namespace

std::string_view SampleSizeOutcomeText(SampleSizeOutcome::Kind kind) {
  static_assert(kLargestNeededSampleSize == std::uint64_t{1} << 53, "the words name the limit");
  return kind == SampleSizeOutcome::Kind::Needed ? std::string_view()
                                                 : "the sample size needed is above 2^53";
}

std::int32_t TabledZThousandths(std::int32_t level) {
  // The six-byte real is within 2^-38 of the decimal, far inside half a
  // thousandth.
  return static_cast<std::int32_t>(std::lround(SixByteRealToDouble(ZValueForLevel(level)) * 1000));
}

SampleSizeOutcome NeededSampleSize(const ShareValue& margin, std::int32_t tabledLevel,
                                   const ShareValue& proportion, std::uint64_t population) {
  // With z = Z / 10^3, E = e / 10^m and p = a / 10^k:
  // n0 = Z² a (10^k − a) 10^(2m) / (10^6 10^(2k) e²) = top / bottom.
  const Whole z = TabledZThousandths(tabledLevel);
  const Whole e = digitsOf(margin);
  const Whole a = digitsOf(proportion);
  const Whole top =
      z * z * a * (powerOfTen(proportion.decimals) - a) * powerOfTen(2 * margin.decimals);
  const Whole bottom = powerOfTen(6 + 2 * proportion.decimals) * e * e;
  // n0 / (1 + (n0 − 1) / N) = top N / (bottom N + top − bottom), whose
  // divisor is (N − 1) bottom + top > 0.
  const std::optional<std::uint64_t> needed =
      population == 0 ? ceilingOf(top, bottom)
                      : ceilingOf(top * population, bottom * (population - 1) + top);
  if (!needed) return {0, SampleSizeOutcome::Kind::AboveLimit};
  return {*needed, SampleSizeOutcome::Kind::Needed};
}

}  // namespace waldci
