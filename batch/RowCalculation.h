#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "IntervalState.h"
#include "SixByteReal.h"

namespace waldci::batch {

// The confidence level a level text names: one of the levels of the level
// table as a percentage ("95"), with a percent sign ("95%", "95 %"), or as
// a fraction ("0.95", and "0.9" or "0.90" for 90). Nothing for anything else.
std::optional<std::int32_t> ParseLevel(std::string_view text);

// How the calculation of one row ended, as the window would see it.
enum class RowOutcome { Computed, NotComputed, Error };

struct RowResult {
  RowOutcome outcome = RowOutcome::NotComputed;
  IntervalState state;       // as the calculation left it; ReliabilityText set when Computed
  SixByteReal reliability;   // when Computed
  std::string errorMessage;  // when Error: the calculation's own message
};

// Runs the window's calculation on a fresh state: the two entry texts as typed
// and the level, then the reliability text when the interval was computed. An
// error the calculation raises becomes the outcome Error with its message.
RowResult CalculateRow(std::string_view sampleSizeText, std::string_view observedNumberText,
                       std::int32_t level);

}  // namespace waldci::batch
