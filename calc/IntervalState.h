#pragma once

#include <cstdint>

#include "FixedText.h"
#include "SixByteReal.h"

namespace waldci {

// The calculation state of the program: all zero at start, never saved.
// The windows write ConfidenceLevel, MakeReliabilityText writes
// ReliabilityText, and ComputeInterval writes the rest.
struct IntervalState {
  static constexpr std::size_t kReliabilityTextCapacity = 7;

  bool BadEntry = false;
  SixByteReal SampleSize;
  SixByteReal ObservedNumber;
  SixByteReal LowerBound;
  SixByteReal UpperBound;
  SixByteReal SampleProportion;
  SixByteReal ZValue;
  std::int32_t ConfidenceLevel = 0;
  FixedText<kReliabilityTextCapacity> ReliabilityText;

  friend bool operator==(const IntervalState&, const IntervalState&) = default;
};

}  // namespace waldci
