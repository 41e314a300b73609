#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "RowResult.h"
#include "SixByteReal.h"

namespace waldci::engine {

// The values a calculation stores, in the order of the --exact columns.
inline constexpr std::array<std::string_view, 7> kStoredValueNames = {
    "sample_size", "observed_number", "z_value", "proportion", "lower", "upper", "reliability"};

inline std::array<SixByteReal, 7> StoredValues(const RowResult& result) {
  const IntervalState& s = result.state;
  return {s.SampleSize, s.ObservedNumber, s.ZValue,          s.SampleProportion,
          s.LowerBound, s.UpperBound,     result.reliability};
}

// How many of them the calculation of this row stored: an error at the
// square root comes after the proportion, an entry below its minimum after
// both entries. After an unreadable entry none is shown, as what was read
// then depends on which entry failed; nor where the window's calculation
// did not run.
inline std::size_t StoredValueCount(const RowResult& result) {
  if (!result.calculated) return 0;
  switch (result.outcome) {
    case RowOutcome::Computed:
      return 7;
    case RowOutcome::Error:
      return 4;
    case RowOutcome::NotComputed:
    case RowOutcome::Skipped:
      break;
  }
  return result.state.BadEntry ? 0 : 2;
}

}  // namespace waldci::engine
