#pragma once

#include <cstdint>
#include <optional>

#include "EntryValue.h"
#include "FloatingPointMode.h"
#include "IntervalState.h"
#include "SixByteReal.h"

namespace waldci {

// How a calculation ended: NotComputed (an entry unreadable or below its
// minimum; nothing is to be shown), Computed, carrying the reliability
// z·√(p(1 − p)/n), or InvalidOperation (the observed number exceeds the
// sample size, so the square root has no value). Eight bytes on an
// eight-byte boundary, so that the compiler hands it on as one word rather
// than byte by byte.
struct alignas(8) IntervalOutcome {
  enum class Kind : std::uint8_t { NotComputed, Computed, InvalidOperation };

  SixByteReal reliability;  // set only when Computed
  Kind kind = Kind::NotComputed;

  static IntervalOutcome NotComputed() { return {}; }
  static IntervalOutcome Computed(SixByteReal reliability) { return {reliability, Kind::Computed}; }
  static IntervalOutcome InvalidOperation() { return {{}, Kind::InvalidOperation}; }
  bool computed() const { return kind == Kind::Computed; }
};

inline constexpr std::int32_t kMinimumSampleSize = 24;
inline constexpr std::int32_t kMinimumObservedNumber = 14;

// The calculation of one interval, from the two entries as read: stores
// them, checks them against their minimums, and stores the proportion and
// the interval bounds at state.ConfidenceLevel in the state. An unreadable
// sample size stores nothing; an unreadable observed number stores only the
// sample size. An observed number above the sample size ends in the outcome
// InvalidOperation with the entries, z and the proportion stored and the
// rest as it was. Raises UnknownLevelError for a level outside the level
// table, and nothing else.
IntervalOutcome ComputeInterval(IntervalState& state, EntryValue sampleSize,
                                EntryValue observedNumber);

// The same, for a caller that holds the program's floating-point mode (the
// guard it passes) around many calculations, so that each does not check it.
IntervalOutcome ComputeInterval(const FloatingPointModeGuard& mode, IntervalState& state,
                                EntryValue sampleSize, EntryValue observedNumber);

// The bounds of the window's interval as it stores them.
struct NormalBounds {
  SixByteReal lower;
  SixByteReal upper;
};

// The window's interval of `observedNumber` of `sampleSize` at a tabled
// level with its minimums set aside, in the same steps as ComputeInterval:
// what it would store for any counts, such as 0 of 10 ([0, 0]). Nothing
// where the observed number exceeds the sample size. For a caller that holds
// the program's floating-point mode. Raises UnknownLevelError for a level
// outside the level table. Precondition: sample size at least 1.
std::optional<NormalBounds> NormalInterval(const FloatingPointModeGuard& mode,
                                           std::int32_t sampleSize, std::int32_t observedNumber,
                                           std::int32_t level);

}  // namespace waldci
