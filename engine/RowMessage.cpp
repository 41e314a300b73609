/*
 * Puts the result of a row into words, joining the parts that apply with "; ". Faults of the whole
 * record return at once, as nothing else was read; otherwise the level speaks first, then the
 * entries, then the compared methods. HasRowMessage answers from the outcomes alone, without
 * building the text.
 */
#include "RowMessage.h"

#include "Reasons.h"

namespace waldci::engine {

namespace {

// The separator goes only between two parts that have text: "a" then "b" gives "a; b", and an
// empty part changes nothing.
void join(std::string& message, std::string_view part, std::string_view separator) {
  if (part.empty()) return;
  if (!message.empty()) message += separator;
  message += part;
}

std::string levelMessage(std::string_view text, const RowResult& result) {
  switch (result.level.kind) {
    case LevelValue::Kind::Missing:
      return "level is missing";
    case LevelValue::Kind::Invalid: {
      std::string message = "level " + QuotedText(text) +
                            " is not a level between 0 and 100, such as 95, 0.95 or 95%";
      // Reads the text again with a decimal comma and gives the hint only if that makes it a
      // level. Where the comma was already in force, this reading fails too and no hint appears.
      if (ReadLevel(text, DecimalMark::Comma).kind != LevelValue::Kind::Invalid) {
        message += " (for a decimal comma, give --decimal-comma)";
      }
      return message;
    }
    case LevelValue::Kind::Other:
      return "level " + QuotedText(text) + " has no tabled z: only 90, 95 and 99 have one";
    case LevelValue::Kind::Tabled:
      break;
  }
  return {};
}

}  // namespace

bool HasRowMessage(const RowResult& result) {
  if (result.outcome != RowOutcome::Computed) return true;
  // Goes through all known methods, not those asked for; at() gives nothing past the ones that
  // ran.
  for (std::size_t i = 0; i < kCompareMethods.size(); ++i) {
    const std::optional<CompareOutcome> outcome = result.compared.at(i);
    if (outcome && outcome->kind == CompareOutcome::Kind::NoQuantile) return true;
  }
  return false;
}

std::string RowMessage(const RowTexts& texts, const RowResult& result, std::size_t headerFields,
                       std::span<const CompareMethod> compare) {
  if (result.reasons.has(RowReason::WrongFieldCount)) {
    return "expected " + std::to_string(headerFields) + " fields, found " +
           std::to_string(result.fieldsFound);
  }
  if (result.csvProblem != csv::CsvProblem::None) {
    return std::string(csv::CsvProblemText(result.csvProblem));
  }
  std::string message = levelMessage(texts.level, result);
  switch (result.outcome) {
    case RowOutcome::NotComputed:
      join(message,
           WhyNotComputed(texts.sampleSize, result.sampleSize, texts.observedNumber,
                          result.observedNumber),
           "; ");
      break;
    case RowOutcome::Error:
      join(message, WhyInvalidOperation(result.sampleSize.value, result.observedNumber.value),
           "; ");
      break;
    case RowOutcome::Computed:
    case RowOutcome::Skipped:
      break;
  }
  // Outcomes are matched by position, so compare must be the list, in the same order, that
  // ComputeRow was given.
  for (std::size_t i = 0; i < compare.size(); ++i) {
    const std::optional<CompareOutcome> outcome = result.compared.at(i);
    if (outcome && outcome->kind == CompareOutcome::Kind::NoQuantile) {
      join(message,
           "no " + std::string(NamesOf(compare[i]).name) +
               " interval: " + std::string(CompareOutcomeText(outcome->kind)),
           "; ");
    }
  }
  return message;
}

}  // namespace waldci::engine
