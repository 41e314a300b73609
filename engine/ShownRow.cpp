/*
 * Turns a calculated row into the words, percentages, note and result lines that its readers ask
 * for. ShowRow builds a ShownRow, whose constructor settles the words at once, while the other
 * parts are derived from the row result on each call. The result is held by pointer and must
 * outlive the shown row; the entry texts are needed during construction alone. Broken records,
 * unreadable entries and failed calculations take separate paths through wordsOf, and
 * storedValueCount limits how many stored values may be shown.
 */
#include "ShownRow.h"

#include <algorithm>

#include "DataReading.h"
#include "DecimalText.h"
#include "OptionWords.h"
#include "Reasons.h"

namespace waldci::engine {

namespace {

// The separator goes in only between two non-empty parts: joining "b" to an empty text gives "b",
// not "; b".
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
      // Indexes 0 to 3 of kStoredValueNames: the two entries, the z value and the proportion. The
      // bounds and the reliability are left out.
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
  // A broken record ends here, since RowWork passes no texts for it and the level and entries
  // would be described from nothing.
  if (!words.record.empty()) return words;
  words.level = LevelWords(texts.level, result.level, settings.reading.mark, settings.spelling);
  if (result.outcome == RowOutcome::NotComputed) {
    words.sampleSize = DescribeEntry(Entry::SampleSize, texts.sampleSize, result.sampleSize);
    words.observedNumber =
        DescribeEntry(Entry::ObservedNumber, texts.observedNumber, result.observedNumber);
  } else if (result.outcome == RowOutcome::Error) {
    // Both entries were read here, so the fault lies in their values together; it takes the
    // observed number's place in the words.
    words.observedNumber =
        WhyInvalidOperation(result.sampleSize.value, result.observedNumber.value);
  }
  for (std::size_t i = 0; i < settings.compare.size(); ++i) {
    const std::optional<CompareOutcome> outcome = result.compared.at(i);
    // No outcome means the methods did not run, which is not reported as a method's failure.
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
bool saysSomething(const RowResult& result) {
  // Must notice whatever wordsOf would put into words for a computed row, or that text is never
  // made. The dereference below relies on a computed row having an outcome at each index under
  // size().
  if (result.outcome != RowOutcome::Computed) return true;
  for (std::size_t i = 0; i < result.compared.size(); ++i) {
    if (result.compared.at(i)->kind == CompareOutcome::Kind::NoQuantile) return true;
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
  // The text is read a second time with a comma as the mark, and the option is suggested only if
  // that reading is no longer Invalid. With the comma already in use the hint would be pointless.
  if (level.kind == LevelValue::Kind::Invalid && mark != DecimalMark::Comma &&
      ReadLevel(text, DecimalMark::Comma).kind != LevelValue::Kind::Invalid) {
    words += SpellOptions(" (for a decimal comma, give {decimal-comma})", spelling);
  }
  return words;
}

ShownPercent ShownPercent::Cut(const FixedPoint& number, std::size_t length) {
  ShownPercent percent(number);
  // Bounded by the text's own length: a cut to 8 of a 5-character number stores 5. As 0 stands for
  // the whole text, a real cut needs a `length` of at least 1.
  percent.cutLength_ = static_cast<std::uint8_t>(std::min(length, number.length()));
  return percent;
}

// The number writes its full text, which may be longer than the length() characters the caller has
// room for, so it goes through a local buffer first.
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

// Read back from the cut text, because the rounded number still has the lost digits: "123.45" cut
// to 5 characters is 123.4. The mark is a point here whatever the output uses, and the cut text
// must still read as a number.
double ShownPercent::cutValue() const {
  return DecimalText::Read(digits(), '.')->toDouble();
}

// With a fault in each part this gives "level; sample size and observed number; methods".
std::string RowWords::message() const {
  if (!record.empty()) return record;
  std::string message = level;
  std::string entries = sampleSize;
  join(entries, observedNumber, " and ");
  join(message, entries, "; ");
  join(message, compared, "; ");
  return message;
}

ShownRow::ShownRow(const RowResult& result, const RowTexts& texts, const ShowSettings& settings)
    : result_(&result) {
  // Most rows have nothing to say: their words are made only where there is.
  if (saysSomething(result)) words_ = wordsOf(result, texts, settings);
}

ShownPercent ShownRow::reliability() const {
  return shownReliability(result_->reliability);
}

// The shared empty words are static so that the returned reference stays valid after the call.
const RowWords& ShownRow::words() const {
  static const RowWords kNone;
  return words_ ? *words_ : kNone;
}

// computed() comes first, so the entries' values are not judged for a row whose entries may not
// have been read.
bool ShownRow::hasNote() const {
  return computed() &&
         ApproximationIsPoor(result_->sampleSize.value, result_->observedNumber.value);
}

std::string ShownRow::note() const {
  if (!computed()) return {};
  return ApproximationNote(result_->sampleSize.value, result_->observedNumber.value);
}

std::size_t ShownRow::storedCount() const {
  return storedValueCount(*result_);
}

std::optional<ResultLines> ShownRow::lines() const {
  if (!computed()) return std::nullopt;
  // Works on a copy, so the row's own state stays as calculated for the other accessors.
  IntervalState shownState = result_->state;
  return MakeResultLines(shownState, result_->reliability);
}

ShownRow ShowRow(const RowResult& result, const RowTexts& texts, const ShowSettings& settings,
                 const FloatingPointModeGuard&) {
  return ShownRow(result, texts, settings);
}

}  // namespace waldci::engine
