#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "CompareMethods.h"
#include "FloatingPointMode.h"

namespace waldci {

// A method whose coverage is worked out: the window's normal interval
// (Wald's), or one of the compared methods.
struct CoverageMethod {
  std::optional<CompareMethod> compared;  // nothing: the normal interval

  bool normal() const { return !compared; }
  friend bool operator==(const CoverageMethod&, const CoverageMethod&) = default;
};

// The normal interval's name where users pick a method, and in words.
inline constexpr std::string_view kNormalMethodName = "wald";
inline constexpr std::string_view kNormalMethodTitle = "Normal approximation (Wald)";

// "wald", or the compared method's name; its title in words.
std::string_view CoverageMethodName(CoverageMethod method);
std::string_view CoverageMethodTitle(CoverageMethod method);

// The method a name means: "wald" or a compared method's name (as
// CompareMethodNamed reads it); nothing for another name.
std::optional<CoverageMethod> CoverageMethodNamed(std::string_view name);

// The normal interval, then every compared method in the order they are
// listed to users.
std::array<CoverageMethod, kCompareMethods.size() + 1> AllCoverageMethods();

// The largest sample size whose coverage is worked out: each one takes the
// interval of every observed number from 0 to n.
inline constexpr std::int64_t kLargestCoverageSampleSize = 100000;

// Why a coverage is not worked out.
enum class CoverageFault : std::uint8_t {
  None,
  SampleSizeOutOfRange,  // not from 1 to kLargestCoverageSampleSize
  LevelOutOfRange,       // not between 0 and 100
  LevelWithoutTabledZ,   // the normal interval at a level other than 90, 95 or 99
  NoOneSidedNormal,      // the normal interval asked for one bound
  ProportionOutOfRange,  // a true proportion not from 0 to 1
  NoQuantile,            // a compared method found no interval for some count
};

// Why, in words; empty for None.
std::string_view CoverageFaultText(CoverageFault fault);

// The interval of one method at one level for every observed number from 0
// to n, as fractions of one: all its coverage at any true proportion
// follows from them. The normal interval's are its stored bounds, exactly.
struct CoverageIntervals {
  CoverageFault fault = CoverageFault::None;
  std::vector<ProportionInterval> byObserved;  // n + 1 of them, without fault
};

// Works out the intervals of `method` for a sample of `sampleSize` at the
// level in percent, with the bounds `alternative` asks for, in the program's
// floating-point mode, which the caller holds. Raises nothing but
// std::bad_alloc.
CoverageIntervals IntervalsForEveryCount(const FloatingPointModeGuard& mode, CoverageMethod method,
                                         std::int64_t sampleSize, double levelPercent,
                                         Alternative alternative = Alternative::TwoSided);

// ProportionOutOfRange for a true proportion that is not from 0 to 1 (NaN
// among them), else None.
CoverageFault CheckTrueProportion(double proportion);

// The coverage probability of each method at the true proportion p: the sum
// of the binomial probabilities P(X = x) of n trials over the x whose
// interval holds p, its bounds included, into `coverages` (as many as
// `methods`). Exact but for the rounding of doubles: each probability is
// Boost's, to a few units in the last place, and the terms left out on
// either side of the most likely x add up to less than 2^-60 of the sum.
// Preconditions: every method's intervals without fault and for the same n;
// 0 <= p <= 1. In the program's floating-point mode, which the caller holds.
void CoveragesAt(const FloatingPointModeGuard& mode,
                 std::span<const CoverageIntervals* const> methods, double p,
                 std::span<double> coverages);

}  // namespace waldci
