/*
 * Turns one set of entry texts into the delimited record the page splits by position.
 * WritePageCalculation computes the row, has it put into words and numbers, and then appends the
 * fields strictly in order, with the helpers above it filling single fields. A field with nothing
 * to say is still ended, so the later ones keep their places. Two conditions steer most fields:
 * whether the counts suit the other methods, and whether there are result lines.
 */
#include "PageCalculation.h"

#include "CompareMethods.h"
#include "DecimalFormat.h"
#include "DoubleBits.h"
#include "FloatingPointMode.h"
#include "Reasons.h"
#include "ShortestDouble.h"
#include "ShownRow.h"

namespace waldci::web {

namespace {

void appendNames(std::string& record, const CompareMethodNames& names) {
  record.append(names.name).append(1, kPartEnd).append(names.title).append(1, kPartEnd);
}

// Every method, in the order they are listed to users.
const std::array<CompareMethod, kCompareMethods.size()>& allMethods() {
  // Built once on first use and kept for the whole run, so the span taken of it in
  // WritePageCalculation stays valid.
  static const std::array<CompareMethod, kCompareMethods.size()> kMethods = [] {
    std::array<CompareMethod, kCompareMethods.size()> methods{};
    for (std::size_t i = 0; i < methods.size(); ++i) methods[i] = kCompareMethods[i].method;
    return methods;
  }();
  return kMethods;
}

void appendCompared(std::string& record, const engine::ShownRow& shown) {
  for (std::size_t i = 0; i < kCompareMethods.size(); ++i) {
    appendNames(record, kCompareMethods[i]);
    const std::optional<CompareOutcome> outcome = shown.compared(i);
    // Three cases: bounds found give the item four parts, a failed method gives its reason as the
    // third, and a method without an outcome leaves the third empty.
    if (outcome && outcome->found()) {
      AppendPercent(record, outcome->interval.lower);
      record += kPartEnd;
      AppendPercent(record, outcome->interval.upper);
    } else if (outcome) {
      record.append(CompareOutcomeText(outcome->kind));
    }
    record.append(1, kPartEnd).append(1, kItemEnd);
  }
}

bool isLevel(const LevelValue& level) {
  return level.kind == LevelValue::Kind::Tabled || level.kind == LevelValue::Kind::Other;
}

// Whether the other methods take the row's counts: 1 <= n and 0 <= x <= n.
bool countsTaken(const engine::RowResult& row) {
  // The level counts too: 3 of 10 with an unreadable level is not taken. Each value is compared
  // only after readable() has passed.
  return isLevel(row.level) && row.sampleSize.readable() && row.observedNumber.readable() &&
         row.sampleSize.value >= 1 && row.observedNumber.value >= 0 &&
         row.observedNumber.value <= row.sampleSize.value;
}

// What is wrong with the entries where no method can use them.
void appendEntryWords(std::string& record, const engine::RowResult& row,
                      const engine::ShownRow& shown) {
  // For example, 12 observed in a sample of 10 is above, and is reported against the observed
  // number while the sample-size field stays empty.
  const bool above = row.outcome != engine::RowOutcome::Error && row.sampleSize.readable() &&
                     row.observedNumber.readable() && row.sampleSize.value >= 1 &&
                     row.observedNumber.value > row.sampleSize.value;
  if (above) {
    // Below the window's minimums, the window never reaches the square root
    // that fails; what keeps the other methods out is still the count.
    record.append(1, kFieldEnd);
    record.append(ObservedAboveSample(row.sampleSize.value, row.observedNumber.value));
    record.append(1, kFieldEnd);
    return;
  }
  // Like the branch above, this ends exactly two fields, matching the two empty ones the caller
  // writes when the counts are taken.
  record.append(shown.words().sampleSize).append(1, kFieldEnd);
  record.append(shown.words().observedNumber).append(1, kFieldEnd);
}

// The level as read: a tabled one's two digits, another's shortest decimal
// (found by printf in this build, which costs as much as the calculation).
void appendLevel(std::string& record, const LevelValue& level) {
  if (level.kind == LevelValue::Kind::Tabled) {
    record.append(std::to_string(level.tabled));
  } else if (level.kind == LevelValue::Kind::Other) {
    char text[kShortestDoubleMaxLength];
    // The call fills the buffer before append reads it, and its returned length bounds the copy,
    // so no terminator is needed. A level of neither kind appends nothing.
    record.append(text, WriteShortestDouble(text, level.percent));
  }
}

std::string oneSidedWords(Alternative alternative) {
  // Anything but Less gets the lower-bound wording, so the caller must keep TwoSided out.
  const std::string bounds = alternative == Alternative::Less
                                 ? "upper bounds (the lower bounds are 0)"
                                 : "lower bounds (the upper bounds are 100)";
  return "the other methods' intervals are one-sided, " + bounds + "; " +
         std::string(kNoOneSidedNormalInterval) + ", and its lines stay two-sided";
}

}  // namespace

void AppendPercent(std::string& record, double percent) {
  // Rounds from the exact binary value: 0.125 is a true half and becomes 0.13. The record is first
  // grown by the known length, then the digits are written straight into it.
  const FixedPoint fixed(DoubleBits::of(percent).parts(), 2);
  const std::size_t start = record.size();
  record.resize(start + fixed.length());
  fixed.write(record.data() + start);
}

void WritePageCalculation(std::string& record, const PageEntries& entries) {
  // Lives until the function returns, so the percentages formatted below run under it as well as
  // the two engine calls it is passed to.
  const FloatingPointModeGuard mode;
  const Alternative alternative =
      AlternativeNamed(entries.alternative).value_or(Alternative::TwoSided);
  const engine::RowTexts texts{entries.sampleSize, entries.observedNumber, entries.level};
  const std::span<const CompareMethod> methods = entries.compare
                                                     ? std::span<const CompareMethod>(allMethods())
                                                     : std::span<const CompareMethod>();
  engine::ShowSettings settings;
  settings.compare = methods;
  const engine::RowResult row = engine::ComputeRow(texts, {}, methods, mode, alternative);
  const engine::ShownRow shown = engine::ShowRow(row, texts, settings, mode);
  const bool taken = countsTaken(row);
  // Asking for the comparison is not enough: with counts that are not taken, the methods' field
  // stays empty.
  const bool compared = entries.compare && taken;

  record.clear();
  if (taken) {
    // Nothing is wrong with either entry, so both of their fields end empty.
    record.append(2, kFieldEnd);
  } else {
    appendEntryWords(record, row, shown);
  }
  const std::optional<ResultLines> lines = shown.lines();
  if (lines) {
    for (std::size_t i = 0; i < ResultLines::size(); ++i) {
      record.append((*lines)[i]).append(1, kItemEnd);
    }
  }
  // The first end closes the result lines' field, the second the note's.
  record.append(1, kFieldEnd).append(shown.note()).append(1, kFieldEnd);
  if (compared) appendCompared(record, shown);
  record.append(1, kFieldEnd);
  if (!isLevel(row.level)) record.append(shown.words().level);
  record.append(1, kFieldEnd);
  appendLevel(record, row.level);
  record.append(1, kFieldEnd);
  // Told only where the counts are usable yet gave no lines; otherwise the entry or level fields
  // already carry the words.
  if (taken && !lines) record.append(shown.message());
  record.append(1, kFieldEnd);
  if (compared && alternative != Alternative::TwoSided) record.append(oneSidedWords(alternative));
  record.append(1, kFieldEnd);
  if (lines) {
    record.append(shown.proportion().digits());
  } else if (taken) {
    // Starting from 100.0 keeps the division in floating point: 1 of 8 gives 12.5, written as
    // 12.50. The sample size is at least 1 here, because taken requires it.
    AppendPercent(record, 100.0 * row.observedNumber.value / row.sampleSize.value);
  }
  record.append(1, kFieldEnd);
  if (lines) {
    record.append(shown.lower().digits()).append(1, kPartEnd);
    record.append(shown.upper().digits()).append(1, kPartEnd);
  }
  // Ends the eleventh field; a field added or dropped above must be matched in the page's reading.
  record.append(1, kFieldEnd);
}

// Uses appendNames as the calculation does, so both lists run in the same order and begin each
// item with the same two parts.
std::string CompareMethodList() {
  std::string record;
  for (const CompareMethodNames& names : kCompareMethods) {
    appendNames(record, names);
    record += kItemEnd;
  }
  return record;
}

}  // namespace waldci::web
