#pragma once

#include <optional>
#include <string_view>

#include "ComputeInterval.h"
#include "IntervalState.h"
#include "ResultLines.h"

namespace waldci {

// Everything one press of "OK?" computes, from the two entry texts as typed:
// the interval into the state, the reliability text into
// state.ReliabilityText, and the five result lines. Nothing when an entry is
// unreadable or below its minimum. Raises InvalidOperationError when the
// observed number exceeds the sample size, leaving the state as
// ComputeInterval left it: the one place where that outcome becomes an
// error, as the window shows it in its error box.
std::optional<ResultLines> CalculateResultLines(IntervalState& state,
                                                std::string_view sampleSizeText,
                                                std::string_view observedNumberText);

}  // namespace waldci
