#include "ShownRow.h"

#include <algorithm>

#include "DataReading.h"
#include "DecimalText.h"
#include "OptionWords.h"
#include "Reasons.h"

namespace waldci::engine {

namespace {

void join(std::string& text, std::string_view part, std::string_view separator) {
  if (part.empty()) return;
  if (!text.empty()) text += separator;
  text += part;
}

// The reliability as its text in the window shows it, which cuts only a
// number longer than its place.
ShownPercent shownReliability(SixByteReal reliability) {
  const FixedPoint number = Percent(reliability);
  if (number.length() <= IntervalState::kReliabilityTextCapacity) return ShownPercent(number);
  return ShownPercent::Cut(number, IntervalState::kReliabilityTextCapacity);
}

// How many values the calculation of this row stored: an error at the
// square root comes after the proportion, an entry below its minimum after
// both entries. After an unreadable entry none is shown, as what was read
// then depends on which entry failed; nor where the window's calculation
// did not run.
std::size_t storedValueCount(const RowResult& result) {
  if (!result.calculated) return 0;
  switch (result.outcome) {
    case RowOutcome::Computed:
      return 7;
    case RowOutcome::Error:
      return 4;
    case RowOutcome::NotComputed:
    case RowOutcome::Skipped:
      break;
  }
  return result.state.BadEntry ? 0 : 2;
}

RowWords wordsOf(const RowResult& result, const RowTexts& texts, const ShowSettings& settings) {
  RowWords words;
  words.record = RecordWords(result.csvProblem, result.reasons.has(RowReason::WrongFieldCount),
                             result.fieldsFound, settings.headerFields);
  if (!words.record.empty()) return words;
  words.level = LevelWords(texts.level, result.level, settings.reading.mark, settings.spelling);
  if (result.outcome == RowOutcome::NotComputed) {
    words.sampleSize = DescribeEntry(Entry::SampleSize, texts.sampleSize, result.sampleSize);
    words.observedNumber =
        DescribeEntry(Entry::ObservedNumber, texts.observedNumber, result.observedNumber);
  } else if (result.outcome == RowOutcome::Error) {
    words.observedNumber =
        WhyInvalidOperation(result.sampleSize.value, result.observedNumber.value);
  }
  for (std::size_t i = 0; i < settings.compare.size(); ++i) {
    const std::optional<CompareOutcome> outcome = result.compared.at(i);
    if (outcome && outcome->kind == CompareOutcome::Kind::NoQuantile) {
      join(words.compared,
           "no " + std::string(NamesOf(settings.compare[i]).name) +
               " interval: " + std::string(CompareOutcomeText(outcome->kind)),
           "; ");
    }
  }
  return words;
}

// Whether the row has anything to say: every row but a computed one whose
// methods all found an interval.
bool hasWords(const RowResult& result) {
  if (result.outcome != RowOutcome::Computed) return true;
  for (std::size_t i = 0; i < kCompareMethods.size(); ++i) {
    const std::optional<CompareOutcome> outcome = result.compared.at(i);
    if (outcome && outcome->kind == CompareOutcome::Kind::NoQuantile) return true;
  }
  return false;
}

}  // namespace

std::string RecordWords(csv::CsvProblem problem, bool wrongFieldCount, std::size_t fieldsFound,
                        std::size_t headerFields) {
  if (wrongFieldCount) {
    return "expected " + std::to_string(headerFields) + " fields, found " +
           std::to_string(fieldsFound);
  }
  if (problem != csv::CsvProblem::None) return std::string(csv::CsvProblemText(problem));
  return {};
}

std::string LevelWords(std::string_view text, const LevelValue& level, DecimalMark mark,
                       OptionSpelling spelling) {
  std::string words = DescribeLevel(text, level);
  if (level.kind == LevelValue::Kind::Invalid && mark != DecimalMark::Comma &&
      ReadLevel(text, DecimalMark::Comma).kind != LevelValue::Kind::Invalid) {
    words += SpellOptions(" (for a decimal comma, give {decimal-comma})", spelling);
  }
  return words;
}

ShownPercent ShownPercent::Cut(const FixedPoint& number, std::size_t length) {
  ShownPercent percent(number);
  percent.cutLength_ = static_cast<std::uint8_t>(std::min(length, number.length()));
  return percent;
}

void ShownPercent::writeCut(char* first) const {
  char whole[FixedPoint::kMaxLength];
  number_.write(whole);
  std::copy_n(whole, cutLength_, first);
}

FixedText<FixedPoint::kMaxLength> ShownPercent::digits() const {
  FixedText<FixedPoint::kMaxLength> text;
  write(text.extend(length()));
  return text;
}

double ShownPercent::value() const {
  if (cutLength_ != 0) return DecimalText::Read(digits(), '.')->toDouble();
  // The scaled digits and the power of ten are whole numbers a double holds,
  // so one division rounds once, to the double nearest to the decimal.
  double powerOfTen = 1;
  for (int i = 0; i < number_.decimals(); ++i) powerOfTen *= 10;
  const double magnitude = static_cast<double>(number_.scaled()) / powerOfTen;
  return number_.negative() ? -magnitude : magnitude;
}

const ShownPercent& PercentFor(const ShownRow& row, ColumnRole role) {
  switch (role) {
    case ColumnRole::Lower:
      return row.lower;
    case ColumnRole::Upper:
      return row.upper;
    case ColumnRole::Reliability:
      return row.reliability;
    default:
      break;
  }
  return row.proportion;
}

std::string RowWords::message() const {
  if (!record.empty()) return record;
  std::string message = level;
  std::string entries = sampleSize;
  join(entries, observedNumber, " and ");
  join(message, entries, "; ");
  join(message, compared, "; ");
  return message;
}

ShownRow ShowRow(const RowResult& result, const RowTexts& texts, const ShowSettings& settings,
                 const FloatingPointModeGuard&) {
  ShownRow row;
  row.outcome = result.outcome;
  // Most rows have nothing to say: their words are made only where there is.
  if (hasWords(result)) row.words = wordsOf(result, texts, settings);
  if (result.outcome == RowOutcome::Computed) {
    const IntervalState& state = result.state;
    row.proportion = ShownPercent(Percent(state.SampleProportion));
    row.lower = ShownPercent(Percent(state.LowerBound));
    row.upper = ShownPercent(Percent(state.UpperBound));
    row.reliability = shownReliability(result.reliability);
    const std::int32_t sampleSize = result.sampleSize.value;
    const std::int32_t observedNumber = result.observedNumber.value;
    if (ApproximationIsPoor(sampleSize, observedNumber)) {
      row.note = ApproximationNote(sampleSize, observedNumber);
    }
    if (settings.lines) {
      IntervalState shownState = state;
      row.lines = MakeResultLines(shownState, result.reliability);
    }
  }
  row.storedCount = storedValueCount(result);
  const IntervalState& s = result.state;
  row.stored = {s.SampleSize, s.ObservedNumber, s.ZValue,          s.SampleProportion,
                s.LowerBound, s.UpperBound,     result.reliability};
  row.compared = result.compared;
  return row;
}

}  // namespace waldci::engine
