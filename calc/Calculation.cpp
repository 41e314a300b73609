#include "Calculation.h"

#include "EntryReading.h"
#include "Errors.h"

namespace waldci {

std::optional<ResultLines> CalculateResultLines(IntervalState& state,
                                                std::string_view sampleSizeText,
                                                std::string_view observedNumberText) {
  const IntervalOutcome outcome =
      ComputeInterval(state, ReadTypedEntry(sampleSizeText), ReadTypedEntry(observedNumberText));
  if (outcome.kind == IntervalOutcome::Kind::InvalidOperation) throw InvalidOperationError();
  if (!outcome.computed()) return std::nullopt;
  MakeReliabilityText(state, outcome.reliability);
  return BuildResultLines(state);
}

}  // namespace waldci
