#include "Calculation.h"

namespace waldci {

IntervalOutcome CalculateInterval(IntervalState& state, std::string_view sampleSizeText,
                                  std::string_view observedNumberText) {
  const IntervalOutcome outcome = ComputeInterval(state, sampleSizeText, observedNumberText);
  if (outcome.computed()) MakeReliabilityText(state, outcome.reliability);
  return outcome;
}

IntervalOutcome TryCalculateInterval(IntervalState& state, std::string_view sampleSizeText,
                                     std::string_view observedNumberText) {
  const IntervalOutcome outcome = TryComputeInterval(state, sampleSizeText, observedNumberText);
  if (outcome.computed()) MakeReliabilityText(state, outcome.reliability);
  return outcome;
}

std::optional<ResultLines> CalculateResultLines(IntervalState& state,
                                                std::string_view sampleSizeText,
                                                std::string_view observedNumberText) {
  if (!CalculateInterval(state, sampleSizeText, observedNumberText).computed()) return std::nullopt;
  return BuildResultLines(state);
}

}  // namespace waldci
