/*
 * Builds the result of a row, from a broken record or from its texts or values. Without a level
 * the row stays Skipped, the default outcome; with one, the compared methods run first, and the
 * window's calculation follows only if the level is tabled.
 */
#include "RowResult.h"

#include "ComputeInterval.h"
#include "EntryReading.h"

namespace waldci::engine {

namespace {

// The decimal mark plays no part in reading an entry as typed.
EntryValue readEntry(std::string_view text, const ReadingRules& rules) {
  return rules.asTyped ? ReadTypedEntry(text) : ReadCount(text, rules.mark);
}

// Judges both entries whatever the first one shows, so a row can carry a reason for each.
void addEntryReasons(RowResult& row) {
  for (const auto& [entry, value] : {std::pair{Entry::SampleSize, row.sampleSize},
                                     std::pair{Entry::ObservedNumber, row.observedNumber}}) {
    const EntryFault fault = Judged(entry, value).fault;
    if (fault != EntryFault::None) row.reasons.add(ReasonFor(entry, fault));
  }
}

void compareMethods(RowResult& row, std::span<const CompareMethod> compare,
                    const FloatingPointModeGuard& mode, Alternative alternative) {
  // One unreadable entry stops all the methods, which leaves compared empty.
  if (!row.sampleSize.readable() || !row.observedNumber.readable()) return;
  for (std::size_t i = 0; i < compare.size(); ++i) {
    CompareOutcome outcome = CompareInterval(mode, compare[i], row.observedNumber.value,
                                             row.sampleSize.value, row.level.percent, alternative);
    if (outcome.found()) outcome.interval = InPercent(mode, outcome.interval);
    // Added even when no interval was found, so that positions keep matching those in compare.
    row.compared.add(outcome);
  }
}

bool isLevel(const LevelValue& level) {
  return level.kind == LevelValue::Kind::Tabled || level.kind == LevelValue::Kind::Other;
}

}  // namespace

RowResult SpoiltRow(csv::CsvProblem problem) {
  RowResult row;
  row.csvProblem = problem;
  row.reasons.add(ReasonFor(problem));
  return row;
}

RowResult WrongFieldCountRow(std::size_t fieldsFound) {
  RowResult row;
  row.fieldsFound = fieldsFound;
  row.reasons.add(RowReason::WrongFieldCount);
  return row;
}

RowResult ComputeRow(const RowTexts& texts, const ReadingRules& rules,
                     std::span<const CompareMethod> compare, const FloatingPointModeGuard& mode,
                     Alternative alternative) {
  const LevelValue level = ReadLevel(texts.level, rules.mark);
  // Without a level the entries are not read.
  if (!isLevel(level)) {
    // The empty entries only fill the parameters: the other overload returns on such a level
    // before it looks at them.
    return ComputeRow(EntryValue{}, EntryValue{}, level, compare, mode, alternative);
  }
  return ComputeRow(readEntry(texts.sampleSize, rules), readEntry(texts.observedNumber, rules),
                    level, compare, mode, alternative);
}

RowResult ComputeRow(EntryValue sampleSize, EntryValue observedNumber, const LevelValue& level,
                     std::span<const CompareMethod> compare, const FloatingPointModeGuard& mode,
                     Alternative alternative) {
  RowResult row;
  row.level = level;
  if (!isLevel(level)) {
    row.reasons.add(ReasonFor(level));
    return row;
  }
  row.sampleSize = sampleSize;
  row.observedNumber = observedNumber;
  // Done before the branch on the level, as these methods work from the percentage and so also
  // serve a level without a tabled z.
  compareMethods(row, compare, mode, alternative);

  if (row.level.kind == LevelValue::Kind::Other) {
    row.outcome = RowOutcome::NotComputed;
    row.reasons.add(ReasonFor(row.level));
    addEntryReasons(row);
    return row;
  }
  row.calculated = true;
  // ComputeInterval is given the level only through the state, so this has to be set before the
  // call.
  row.state.ConfidenceLevel = row.level.tabled;
  const IntervalOutcome outcome =
      ComputeInterval(mode, row.state, row.sampleSize, row.observedNumber);
  switch (outcome.kind) {
    case IntervalOutcome::Kind::Computed:
      row.outcome = RowOutcome::Computed;
      row.reliability = outcome.reliability;
      break;
    case IntervalOutcome::Kind::InvalidOperation:
      row.outcome = RowOutcome::Error;
      row.reasons.add(RowReason::ObservedAboveSample);
      break;
    case IntervalOutcome::Kind::NotComputed:
      row.outcome = RowOutcome::NotComputed;
      addEntryReasons(row);
      break;
  }
  return row;
}

}  // namespace waldci::engine
