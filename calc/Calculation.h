#pragma once

#include <optional>
#include <string_view>

#include "ComputeInterval.h"
#include "EntryValue.h"
#include "IntervalState.h"
#include "ResultLines.h"

namespace waldci {

// How one calculation ended: as ComputeInterval ended it, with the five
// result lines when it computed.
struct Calculation {
  IntervalOutcome outcome;
  std::optional<ResultLines> lines;
};

// Everything one press of "OK?" computes, from the two entries however a face
// read them: the interval into the state, the reliability text into
// state.ReliabilityText, and the five result lines. An entry unreadable or
// below its minimum, or an observed number above the sample size, gives no
// lines and leaves the state as ComputeInterval left it. Raises nothing but
// UnknownLevelError for a level outside the level table.
Calculation Calculate(IntervalState& state, EntryValue sampleSize, EntryValue observedNumber);

// The same from the two entry texts as typed into the window. Nothing when an
// entry is unreadable or below its minimum. Raises InvalidOperationError when
// the observed number exceeds the sample size: the one place where that
// outcome becomes an error, as the window shows it in its error box.
std::optional<ResultLines> CalculateResultLines(IntervalState& state,
                                                std::string_view sampleSizeText,
                                                std::string_view observedNumberText);

}  // namespace waldci
