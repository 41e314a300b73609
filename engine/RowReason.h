#pragma once

#include <cstdint>
#include <string_view>

#include "CsvProblem.h"
#include "DataReading.h"
#include "EntryValue.h"
#include "PlanReading.h"
#include "Reasons.h"

namespace waldci::engine {

// How a row ended: computed; not computed (an entry missing, unreadable or
// below its minimum, or a level without a tabled z: the window would show
// nothing; a plan's value at fault, or its answer beyond 2^53); error (the
// observed number above the sample size: the window's error box); skipped
// (the record itself is broken or has no level).
enum class RowOutcome : std::uint8_t { Computed, NotComputed, Error, Skipped };

// "computed", "not-computed", "error", "skipped": the outcome column's words.
std::string_view OutcomeName(RowOutcome outcome);

// Each reason a row can have for its outcome, one kind each, so that the
// rows of a run can be counted by reason.
enum class RowReason : std::uint8_t {
  // Skipped: the record.
  QuoteInUnquotedField,
  TextAfterQuote,
  UnclosedQuote,
  RecordTooLong,
  WrongFieldCount,
  LevelMissing,
  NotALevel,
  // Not computed.
  LevelWithoutTabledZ,
  SampleSizeEmpty,
  SampleSizeMissing,
  SampleSizeNotANumber,
  SampleSizeNotWhole,
  SampleSizeOutOfRange,
  SampleSizeBelowMinimum,
  ObservedNumberEmpty,
  ObservedNumberMissing,
  ObservedNumberNotANumber,
  ObservedNumberNotWhole,
  ObservedNumberOutOfRange,
  ObservedNumberBelowMinimum,
  // Error.
  ObservedAboveSample,
  // Not computed: a sample-size plan.
  MarginMissing,
  MarginNotANumber,
  MarginNotAFraction,
  MarginOutOfRange,
  MarginTooManyDecimals,
  ProportionMissing,
  ProportionNotANumber,
  ProportionNotAFraction,
  ProportionOutOfRange,
  ProportionTooManyDecimals,
  PopulationNotANumber,
  PopulationOutOfRange,
  PopulationNotWhole,
  NeededAboveLimit,
};

inline constexpr std::size_t kRowReasonCount =
    static_cast<std::size_t>(RowReason::NeededAboveLimit) + 1;

// The reason in a few words, for the summary of a run: "wrong number of
// fields", "sample size is below the minimum of 24".
std::string_view RowReasonLabel(RowReason reason);

// The outcome a reason leads to.
RowOutcome OutcomeOf(RowReason reason);

// The reason for a spoilt record; precondition: a problem other than None.
RowReason ReasonFor(csv::CsvProblem problem);

// The reason for a level that is no tabled one; precondition: a kind other
// than Tabled.
RowReason ReasonFor(const LevelValue& level);

// The reason for an entry's fault; precondition: a fault other than None.
RowReason ReasonFor(Entry entry, EntryFault fault);

// The reason for a plan's value at fault; precondition: a fault other than
// None that the value can have.
RowReason ReasonFor(PlanEntry entry, PlanFault fault);

// The reasons of one row, as a set.
class RowReasons {
 public:
  void add(RowReason reason) { bits_ |= std::uint64_t{1} << static_cast<unsigned>(reason); }
  bool has(RowReason reason) const { return (bits_ >> static_cast<unsigned>(reason) & 1) != 0; }
  bool empty() const { return bits_ == 0; }

 private:
  static_assert(kRowReasonCount <= 64, "one bit for each reason");
  std::uint64_t bits_ = 0;
};

}  // namespace waldci::engine
