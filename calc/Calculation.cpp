/*
 * Turns two entries into an interval and its result lines. The interval must be computed into the
 * state first, because the lines are then made from that state.
 */
#include "Calculation.h"

#include <utility>

#include "EntryReading.h"
#include "Errors.h"

namespace waldci {

Calculation Calculate(IntervalState& state, EntryValue sampleSize, EntryValue observedNumber) {
  const IntervalOutcome outcome = ComputeInterval(state, sampleSize, observedNumber);
  if (!outcome.computed()) return {outcome, std::nullopt};
  return {outcome, MakeResultLines(state, outcome.reliability)};
}

std::optional<ResultLines> CalculateResultLines(IntervalState& state,
                                                std::string_view sampleSizeText,
                                                std::string_view observedNumberText) {
  Calculation calculation =
      Calculate(state, ReadTypedEntry(sampleSizeText), ReadTypedEntry(observedNumberText));
  if (calculation.outcome.kind == IntervalOutcome::Kind::InvalidOperation) {
    throw InvalidOperationError();
  }
  // A member of a local is not moved implicitly, so without the move the lines would be copied.
  return std::move(calculation.lines);
}

}  // namespace waldci
