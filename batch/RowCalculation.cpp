#include "RowCalculation.h"

#include "Calculation.h"
#include "EntryReading.h"
#include "Errors.h"
#include "LevelTable.h"

namespace waldci::batch {

namespace {

// The level whose two digits these are, if any.
std::optional<std::int32_t> levelOfDigits(std::string_view digits) {
  if (digits.size() != 2 || digits[0] < '0' || digits[0] > '9' || digits[1] < '0' ||
      digits[1] > '9') {
    return std::nullopt;
  }
  const std::int32_t value = (digits[0] - '0') * 10 + (digits[1] - '0');
  for (const LevelEntry& entry : LevelTable) {
    if (entry.level == value) return value;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::int32_t> ParseLevel(std::string_view text) {
  if (text.starts_with("0.")) {
    text.remove_prefix(2);
    if (text == "9") return levelOfDigits("90");
    return levelOfDigits(text);
  }
  if (text.size() > 2) {
    // A percent sign, with blanks before it or not.
    std::string_view sign = text.substr(2);
    if (sign.back() != '%') return std::nullopt;
    sign.remove_suffix(1);
    if (sign.find_first_not_of(' ') != std::string_view::npos) return std::nullopt;
    text = text.substr(0, 2);
  }
  return levelOfDigits(text);
}

RowResult CalculateRow(std::string_view sampleSizeText, std::string_view observedNumberText,
                       std::int32_t level) {
  RowResult result;
  result.state.ConfidenceLevel = level;
  try {
    // Rows above the sample size are common in real files: they end in an
    // outcome here, not in a raised error.
    const IntervalOutcome outcome = ComputeInterval(result.state, ReadTypedEntry(sampleSizeText),
                                                    ReadTypedEntry(observedNumberText));
    if (outcome.computed()) MakeReliabilityText(result.state, outcome.reliability);
    switch (outcome.kind) {
      case IntervalOutcome::Kind::Computed:
        result.outcome = RowOutcome::Computed;
        result.reliability = outcome.reliability;
        break;
      case IntervalOutcome::Kind::InvalidOperation:
        result.outcome = RowOutcome::Error;
        result.errorMessage = InvalidOperationError::kMessage;
        break;
      case IntervalOutcome::Kind::NotComputed:
        break;
    }
  } catch (const Error& error) {
    result.outcome = RowOutcome::Error;
    result.errorMessage = error.what();
  }
  return result;
}

}  // namespace waldci::batch
