#pragma once

#include <cstdint>
#include <string_view>

#include "PlanReading.h"

namespace waldci {

// The sample size a plan needs, or why it gives none.
struct SampleSizeOutcome {
  enum class Kind : std::uint8_t { Needed, AboveLimit };
  std::uint64_t size = 0;  // for Needed
  Kind kind = Kind::Needed;
};

// The largest sample size a plan gives, as for a population: every face
// holds it exactly in a double.
inline constexpr std::uint64_t kLargestNeededSampleSize = kLargestPopulation;

// Why there is no sample size, in words; empty for one.
std::string_view SampleSizeOutcomeText(SampleSizeOutcome::Kind kind);

// The critical value of a tabled level as the decimal its entry in the level
// table stands for, in thousandths: 1645, 1960 and 2576 for 90, 95 and 99
// (the table holds the nearest six-byte real to each). Precondition: a
// tabled level.
std::int32_t TabledZThousandths(std::int32_t level);

// The smallest sample that keeps the margin of error at most `margin` at a
// tabled level for an expected `proportion`, as Cochran gives it:
// n0 = z² p (1 − p) / E², not rounded, with the decimal z of the level
// table; the answer is ⌈n0⌉, or for a population of N (0: none)
// ⌈n0 / (1 + (n0 − 1) / N)⌉. Exact: z, E and p are the decimals they are
// written as, and n0 and the answer's quotient are fractions of whole
// numbers, so that a whole n0 gives itself and not the next number up.
// Precondition: margin and proportion without fault, a tabled level, a
// population from 0 to kLargestPopulation.
SampleSizeOutcome NeededSampleSize(const ShareValue& margin, std::int32_t tabledLevel,
                                   const ShareValue& proportion, std::uint64_t population);

}  // namespace waldci
