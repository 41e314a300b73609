#include "RowReason.h"

#include <array>
#include <string>

#include "ComputeInterval.h"

namespace waldci::engine {

namespace {

struct ReasonEntry {
  RowReason reason;
  RowOutcome outcome;
  std::string label;
};

// Every reason with its outcome and words, in the order of the enum.
const std::array<ReasonEntry, kRowReasonCount>& reasonTable() {
  static const std::array<ReasonEntry, kRowReasonCount> kTable = [] {
    const auto entryLabels = [](Entry entry) {
      const std::string name(EntryName(entry));
      return std::array<std::string, 6>{
          name + " is empty",
          name + " is missing",
          name + " is not a number",
          name + " is not a whole number",
          name + " is out of range",
          name + " is below the minimum of " + std::to_string(EntryMinimum(entry))};
    };
    const auto sample = entryLabels(Entry::SampleSize);
    const auto observed = entryLabels(Entry::ObservedNumber);
    using enum RowReason;
    const RowOutcome skipped = RowOutcome::Skipped;
    const RowOutcome notComputed = RowOutcome::NotComputed;
    return std::array<ReasonEntry, kRowReasonCount>{{
        {QuoteInUnquotedField, skipped,
         std::string(csv::CsvProblemText(csv::CsvProblem::QuoteInUnquotedField))},
        {TextAfterQuote, skipped,
         std::string(csv::CsvProblemText(csv::CsvProblem::TextAfterQuote))},
        {UnclosedQuote, skipped, std::string(csv::CsvProblemText(csv::CsvProblem::UnclosedQuote))},
        {RecordTooLong, skipped, std::string(csv::CsvProblemText(csv::CsvProblem::RecordTooLong))},
        {WrongFieldCount, skipped, "wrong number of fields"},
        {LevelMissing, skipped, "level is missing"},
        {NotALevel, skipped, "level is not a level between 0 and 100"},
        {LevelWithoutTabledZ, notComputed, "level has no tabled z"},
        {SampleSizeEmpty, notComputed, sample[0]},
        {SampleSizeMissing, notComputed, sample[1]},
        {SampleSizeNotANumber, notComputed, sample[2]},
        {SampleSizeNotWhole, notComputed, sample[3]},
        {SampleSizeOutOfRange, notComputed, sample[4]},
        {SampleSizeBelowMinimum, notComputed, sample[5]},
        {ObservedNumberEmpty, notComputed, observed[0]},
        {ObservedNumberMissing, notComputed, observed[1]},
        {ObservedNumberNotANumber, notComputed, observed[2]},
        {ObservedNumberNotWhole, notComputed, observed[3]},
        {ObservedNumberOutOfRange, notComputed, observed[4]},
        {ObservedNumberBelowMinimum, notComputed, observed[5]},
        {ObservedAboveSample, RowOutcome::Error, "observed number exceeds the sample size"},
    }};
  }();
  return kTable;
}

const ReasonEntry& entryOf(RowReason reason) {
  return reasonTable()[static_cast<std::size_t>(reason)];
}

}  // namespace

std::string_view OutcomeName(RowOutcome outcome) {
  switch (outcome) {
    case RowOutcome::Computed:
      return "computed";
    case RowOutcome::NotComputed:
      return "not-computed";
    case RowOutcome::Error:
      return "error";
    case RowOutcome::Skipped:
      break;
  }
  return "skipped";
}

std::string_view RowReasonLabel(RowReason reason) {
  return entryOf(reason).label;
}

RowOutcome OutcomeOf(RowReason reason) {
  return entryOf(reason).outcome;
}

RowReason ReasonFor(csv::CsvProblem problem) {
  switch (problem) {
    case csv::CsvProblem::QuoteInUnquotedField:
      return RowReason::QuoteInUnquotedField;
    case csv::CsvProblem::TextAfterQuote:
      return RowReason::TextAfterQuote;
    case csv::CsvProblem::UnclosedQuote:
      return RowReason::UnclosedQuote;
    case csv::CsvProblem::None:
    case csv::CsvProblem::RecordTooLong:
      break;
  }
  return RowReason::RecordTooLong;
}

RowReason ReasonFor(Entry entry, EntryFault fault) {
  // The faults in the order of the entry's reasons, from Empty on.
  const auto first =
      entry == Entry::SampleSize ? RowReason::SampleSizeEmpty : RowReason::ObservedNumberEmpty;
  const int offset = [&] {
    switch (fault) {
      case EntryFault::None:
      case EntryFault::Empty:
        return 0;
      case EntryFault::Missing:
        return 1;
      case EntryFault::NotANumber:
        return 2;
      case EntryFault::NotWhole:
        return 3;
      case EntryFault::OutOfRange:
        return 4;
      case EntryFault::BelowMinimum:
        break;
    }
    return 5;
  }();
  return static_cast<RowReason>(static_cast<int>(first) + offset);
}

}  // namespace waldci::engine
