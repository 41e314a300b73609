#include "Calculation.h"

#include "ComputeInterval.h"

namespace waldci {

std::optional<ResultLines> CalculateResultLines(IntervalState& state,
                                                std::string_view sampleSizeText,
                                                std::string_view observedNumberText) {
  const IntervalOutcome outcome = ComputeInterval(state, sampleSizeText, observedNumberText);
  if (!outcome.computed()) return std::nullopt;
  MakeReliabilityText(state, outcome.reliability);
  return BuildResultLines(state);
}

}  // namespace waldci
