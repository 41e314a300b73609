/*
 * Turns the texts of a row into a RowResult. ParseLevel() maps the level text to a level of the
 * table, and CalculateRow() runs the calculation for a level and stores an Error as the row's
 * outcome, so the caller can go on to the next row.
 */
#include "RowCalculation.h"

#include <array>

#include "Calculation.h"
#include "DecimalFormat.h"
#include "Errors.h"
#include "LevelTable.h"

namespace waldci::batch {

std::optional<std::int32_t> ParseLevel(std::string_view text) {
  static const std::array<std::string, LevelTable.size()> levelTexts = [] {
    std::array<std::string, LevelTable.size()> texts;
    for (std::size_t i = 0; i < LevelTable.size(); ++i)
      texts[i] = FormatInteger(LevelTable[i].level);
    return texts;
  }();
  for (std::size_t i = 0; i < LevelTable.size(); ++i) {
    // Compared as text, so a number spelled differently from FormatInteger's form gives nullopt.
    if (text == levelTexts[i]) return LevelTable[i].level;
  }
  return std::nullopt;
}

RowResult CalculateRow(std::string_view sampleSizeText, std::string_view observedNumberText,
                       std::int32_t level) {
  RowResult result;
  result.state.ConfidenceLevel = level;
  try {
    const IntervalOutcome outcome =
        CalculateInterval(result.state, sampleSizeText, observedNumberText);
    // An outcome that is not computed raises nothing and leaves result.outcome at its initial
    // value.
    if (outcome.computed()) {
      result.outcome = RowOutcome::Computed;
      result.reliability = outcome.reliability;
    }
  } catch (const Error& error) {
    result.outcome = RowOutcome::Error;
    result.errorMessage = error.what();
  }
  return result;
}

}  // namespace waldci::batch
