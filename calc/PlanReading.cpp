/*
 * Turns the typed margin, proportion and population of a plan into exact digits or a whole size,
 * and puts their faults into words. Both readers trim the text, look for a missing-value mark,
 * parse with DecimalText and return at the first check that fails, so the order of the checks
 * decides which fault a doubly wrong text gets. The long description and the short label draw on
 * the same words from wordsOf.
 */
#include "PlanReading.h"

#include <optional>

#include "DecimalText.h"
#include "Reasons.h"

namespace waldci {

namespace {

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  // A blank text has to leave here: substr throws when it is given npos as its start.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

ShareValue faulty(PlanFault fault) {
  ShareValue value;
  value.fault = fault;
  return value;
}

// Whether the number is exactly 1.
bool isOne(const DecimalText& number) {
  // Two places are enough: a second digit, as in 1.5, already makes the text differ from "1", and
  // FixedText drops the rest.
  FixedText<2> digits;
  number.appendDigits(digits);
  return number.leadingPlace() == 0 && digits == "1";
}

// What each fault says of its value after the value's name, and whether the
// value's text is shown before it.
struct FaultWords {
  // Owned rather than a view, because the TooManyDecimals words are assembled at run time.
  std::string predicate;
  bool showsText;
};

FaultWords wordsOf(PlanEntry entry, PlanFault fault) {
  switch (fault) {
    case PlanFault::None:
    case PlanFault::Missing:
      break;
    case PlanFault::NotANumber:
      return {"is not a number", true};
    case PlanFault::NotAFraction:
      return {"is not a fraction below 1 (for percent, write it with %)", true};
    case PlanFault::OutOfRange:
      return {entry == PlanEntry::Population ? "is not from 1 to 2^53"
                                             : "is not above 0 and below 100 %",
              true};
    case PlanFault::TooManyDecimals:
      return {"has more than " + std::to_string(kMostPlanDecimals) + " decimals", true};
    case PlanFault::NotWhole:
      return {"is not a whole number", true};
  }
  // None ends up here too and would read as missing, so callers rule it out first.
  return {"is missing", false};
}

static_assert(kLargestPopulation == std::uint64_t{1} << 53, "the words above name the limit");

}  // namespace

std::string_view PlanEntryName(PlanEntry entry) {
  switch (entry) {
    case PlanEntry::Margin:
      return "margin";
    case PlanEntry::Proportion:
      return "proportion";
    case PlanEntry::Population:
      break;
  }
  return "population";
}

ShareValue ReadShare(std::string_view text, DecimalMark mark, ShareUnit bare) {
  text = trimmed(text);
  if (IsMissingValue(text)) return faulty(PlanFault::Missing);
  const bool percentSign = text.ends_with('%');
  // Trimmed again for the blank in "3 %".
  if (percentSign) text = trimmed(text.substr(0, text.size() - 1));
  const std::optional<DecimalText> number = DecimalText::Read(text, static_cast<char>(mark));
  if (!number) return faulty(PlanFault::NotANumber);
  if (number->negative() || number->isZero()) return faulty(PlanFault::OutOfRange);
  if (-number->lastPlace() > kMostPlanDecimals) return faulty(PlanFault::TooManyDecimals);

  const bool percent = percentSign || bare == ShareUnit::Percent;
  // A bare 3 read as a fraction gets the fault whose words advise the percent sign; a bare 1 is
  // simply out of range.
  if (!percent && number->leadingPlace() >= 0) {
    return faulty(isOne(*number) ? PlanFault::OutOfRange : PlanFault::NotAFraction);
  }
  // Below 1, or below 100 %: no digit in the ones, or in the hundreds.
  const int shift = percent ? 2 : 0;
  // Only percentages can fail here: 100% has its leading digit at place 2, 99.9% at place 1.
  // Digits then span places 1 to -30 at most, the 32 that ShareValue holds.
  if (number->leadingPlace() >= shift) return faulty(PlanFault::OutOfRange);
  ShareValue value;
  number->appendDigits(value.digits);
  // 2.5% has its last digit at place -1, so decimals is 2 + 1 = 3 and the value 25 × 10^-3 =
  // 0.025.
  value.decimals = static_cast<std::int32_t>(shift - number->lastPlace());
  return value;
}

PopulationValue ReadPopulation(std::string_view text, DecimalMark mark) {
  text = trimmed(text);
  // Size 0 without a fault means no population; a written 0 cannot be confused with it, as it is
  // returned as OutOfRange.
  if (IsMissingValue(text)) return {};
  const std::optional<DecimalText> number = DecimalText::Read(text, static_cast<char>(mark));
  if (!number) return {0, PlanFault::NotANumber};
  if (number->negative() || number->isZero()) return {0, PlanFault::OutOfRange};
  if (!number->isWhole()) return {0, PlanFault::NotWhole};
  const std::optional<std::uint64_t> size = number->wholeMagnitude(kLargestPopulation);
  if (!size) return {0, PlanFault::OutOfRange};
  return {*size, PlanFault::None};
}

std::string DescribePlanValue(PlanEntry entry, std::string_view text, PlanFault fault) {
  if (fault == PlanFault::None) return {};
  const FaultWords words = wordsOf(entry, fault);
  std::string description(PlanEntryName(entry));
  description += ' ';
  if (words.showsText) description.append(QuotedText(text)).append(1, ' ');
  return description.append(words.predicate);
}

std::string PlanFaultLabel(PlanEntry entry, PlanFault fault) {
  std::string label(PlanEntryName(entry));
  // Without a parenthesis find gives npos, and substr keeps the whole predicate.
  const std::string predicate = wordsOf(entry, fault).predicate;
  // The few words stop before the advice.
  return label.append(1, ' ').append(predicate.substr(0, predicate.find(" (")));
}

}  // namespace waldci
