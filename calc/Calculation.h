#pragma once

#include <optional>
#include <string_view>

#include "ComputeInterval.h"
#include "IntervalState.h"
#include "ResultLines.h"

namespace waldci {

// The numbers of one press of "OK?": ComputeInterval, then, when it computed,
// the reliability text into state.ReliabilityText. Raises what ComputeInterval
// raises, leaving the state as it left it.
IntervalOutcome CalculateInterval(IntervalState& state, std::string_view sampleSizeText,
                                  std::string_view observedNumberText);
// The same over TryComputeInterval: the observed number above the sample size
// ends in the outcome InvalidOperation instead of raising.
IntervalOutcome TryCalculateInterval(IntervalState& state, std::string_view sampleSizeText,
                                     std::string_view observedNumberText);

// Everything one press of "OK?" computes: the interval into the state, the
// reliability text into state.ReliabilityText, and the five result lines.
// Nothing when an entry is unreadable or below its minimum. Raises
// InvalidOperationError when the observed number exceeds the sample size,
// leaving the state as ComputeInterval left it.
std::optional<ResultLines> CalculateResultLines(IntervalState& state,
                                                std::string_view sampleSizeText,
                                                std::string_view observedNumberText);

}  // namespace waldci
