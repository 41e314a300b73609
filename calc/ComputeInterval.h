#pragma once

#include <cstdint>
#include <string_view>

#include "IntervalState.h"
#include "SixByteReal.h"

namespace waldci {

// How a calculation ended: NotComputed (an entry unreadable or below its
// minimum; nothing is to be shown), Computed, carrying the reliability
// z·√(p(1 − p)/n), or, from TryComputeInterval only, InvalidOperation (the
// observed number exceeds the sample size, so the square root has no value).
// Eight bytes on an eight-byte boundary, so that the compiler hands it on as
// one word rather than byte by byte.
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

// Reads both entry texts, checks them against their minimums, and stores the
// proportion and the interval bounds at state.ConfidenceLevel in the state.
// Raises InvalidOperationError when the observed number exceeds the sample
// size; the fields written before that point keep their new values.
IntervalOutcome ComputeInterval(IntervalState& state, std::string_view sampleSizeText,
                                std::string_view observedNumberText);

// The same, but an observed number above the sample size ends in the outcome
// InvalidOperation instead of raising, with the state as ComputeInterval
// leaves it when it raises: for callers that meet such rows by the thousand.
// Raises UnknownLevelError, as ComputeInterval does, for a level outside the
// level table.
IntervalOutcome TryComputeInterval(IntervalState& state, std::string_view sampleSizeText,
                                   std::string_view observedNumberText);

}  // namespace waldci
