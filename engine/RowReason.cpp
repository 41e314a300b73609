/*
 * Ties each reason to its outcome, its words and the fault it stands for, through one constant
 * table, kReasons. From a reason, the table is indexed by the enum's value; from a fault, the
 * ReasonFor overloads search it for the matching key. Labels are made from the same keys, mostly
 * with the words the readers of records, levels, entries and plans supply. A new reason therefore
 * needs an enumerator and a table row at the same position.
 */
#include "RowReason.h"

#include <algorithm>
#include <array>
#include <string>

#include "ComputeInterval.h"
#include "DataReading.h"
#include "SampleSize.h"

namespace waldci::engine {

namespace {

// What a reason is about, which also gives its words: a broken record, a
// record with another number of fields, a level's kind, an entry's fault,
// the observed number above the sample size, a plan's value at fault, or a
// plan's answer beyond its limit.
struct ReasonKey {
  // Tells which of the key's other members count. The rest keep their defaults, so a search must
  // compare the subject first: a level's key also holds Entry::SampleSize, though it is about no
  // entry.
  enum class Subject : std::uint8_t {
    Record,
    FieldCount,
    Level,
    Entry,
    ObservedAboveSample,
    PlanValue,
    NeededAboveLimit
  };
  Subject subject;
  csv::CsvProblem problem = csv::CsvProblem::None;
  LevelValue::Kind level = LevelValue::Kind::Tabled;
  Entry entry = Entry::SampleSize;
  EntryFault fault = EntryFault::None;
  PlanEntry planEntry = PlanEntry::Margin;
  PlanFault planFault = PlanFault::None;
};

struct ReasonEntry {
  RowReason reason;
  RowOutcome outcome;
  ReasonKey key;
};

constexpr ReasonKey recordKey(csv::CsvProblem problem) {
  return {ReasonKey::Subject::Record, problem};
}
constexpr ReasonKey levelKey(LevelValue::Kind kind) {
  return {ReasonKey::Subject::Level, csv::CsvProblem::None, kind};
}
// The members are filled by position, so those before the entry have to be written out although
// they mean nothing here. A change to the order of ReasonKey's members must be carried into these
// helpers.
constexpr ReasonKey entryKey(Entry entry, EntryFault fault) {
  return {ReasonKey::Subject::Entry, csv::CsvProblem::None, LevelValue::Kind::Tabled, entry, fault};
}
constexpr ReasonKey planKey(PlanEntry entry, PlanFault fault) {
  return {ReasonKey::Subject::PlanValue,
          csv::CsvProblem::None,
          LevelValue::Kind::Tabled,
          Entry::SampleSize,
          EntryFault::None,
          entry,
          fault};
}

// Every reason with its outcome and what it is about, in the order of the enum.
constexpr std::array<ReasonEntry, kRowReasonCount> kReasons = [] {
  using enum RowReason;
  using Problem = csv::CsvProblem;
  using Level = LevelValue::Kind;
  constexpr RowOutcome kSkipped = RowOutcome::Skipped;
  constexpr RowOutcome kNotComputed = RowOutcome::NotComputed;
  constexpr Entry kSample = Entry::SampleSize;
  constexpr Entry kObserved = Entry::ObservedNumber;
  // One row too many does not compile. One too few leaves a zeroed row at the end, whose reason is
  // 0 and not its index, and inEnumOrder refuses that.
  return std::array<ReasonEntry, kRowReasonCount>{{
      {QuoteInUnquotedField, kSkipped, recordKey(Problem::QuoteInUnquotedField)},
      {TextAfterQuote, kSkipped, recordKey(Problem::TextAfterQuote)},
      {UnclosedQuote, kSkipped, recordKey(Problem::UnclosedQuote)},
      {RecordTooLong, kSkipped, recordKey(Problem::RecordTooLong)},
      {WrongFieldCount, kSkipped, {ReasonKey::Subject::FieldCount}},
      {LevelMissing, kSkipped, levelKey(Level::Missing)},
      {NotALevel, kSkipped, levelKey(Level::Invalid)},
      {LevelWithoutTabledZ, kNotComputed, levelKey(Level::Other)},
      {SampleSizeEmpty, kNotComputed, entryKey(kSample, EntryFault::Empty)},
      {SampleSizeMissing, kNotComputed, entryKey(kSample, EntryFault::Missing)},
      {SampleSizeNotANumber, kNotComputed, entryKey(kSample, EntryFault::NotANumber)},
      {SampleSizeNotWhole, kNotComputed, entryKey(kSample, EntryFault::NotWhole)},
      {SampleSizeOutOfRange, kNotComputed, entryKey(kSample, EntryFault::OutOfRange)},
      {SampleSizeBelowMinimum, kNotComputed, entryKey(kSample, EntryFault::BelowMinimum)},
      {ObservedNumberEmpty, kNotComputed, entryKey(kObserved, EntryFault::Empty)},
      {ObservedNumberMissing, kNotComputed, entryKey(kObserved, EntryFault::Missing)},
      {ObservedNumberNotANumber, kNotComputed, entryKey(kObserved, EntryFault::NotANumber)},
      {ObservedNumberNotWhole, kNotComputed, entryKey(kObserved, EntryFault::NotWhole)},
      {ObservedNumberOutOfRange, kNotComputed, entryKey(kObserved, EntryFault::OutOfRange)},
      {ObservedNumberBelowMinimum, kNotComputed, entryKey(kObserved, EntryFault::BelowMinimum)},
      {ObservedAboveSample, RowOutcome::Error, {ReasonKey::Subject::ObservedAboveSample}},
      {MarginMissing, kNotComputed, planKey(PlanEntry::Margin, PlanFault::Missing)},
      {MarginNotANumber, kNotComputed, planKey(PlanEntry::Margin, PlanFault::NotANumber)},
      {MarginNotAFraction, kNotComputed, planKey(PlanEntry::Margin, PlanFault::NotAFraction)},
      {MarginOutOfRange, kNotComputed, planKey(PlanEntry::Margin, PlanFault::OutOfRange)},
      {MarginTooManyDecimals, kNotComputed, planKey(PlanEntry::Margin, PlanFault::TooManyDecimals)},
      {ProportionMissing, kNotComputed, planKey(PlanEntry::Proportion, PlanFault::Missing)},
      {ProportionNotANumber, kNotComputed, planKey(PlanEntry::Proportion, PlanFault::NotANumber)},
      {ProportionNotAFraction, kNotComputed,
       planKey(PlanEntry::Proportion, PlanFault::NotAFraction)},
      {ProportionOutOfRange, kNotComputed, planKey(PlanEntry::Proportion, PlanFault::OutOfRange)},
      {ProportionTooManyDecimals, kNotComputed,
       planKey(PlanEntry::Proportion, PlanFault::TooManyDecimals)},
      {PopulationNotANumber, kNotComputed, planKey(PlanEntry::Population, PlanFault::NotANumber)},
      {PopulationOutOfRange, kNotComputed, planKey(PlanEntry::Population, PlanFault::OutOfRange)},
      {PopulationNotWhole, kNotComputed, planKey(PlanEntry::Population, PlanFault::NotWhole)},
      {NeededAboveLimit, kNotComputed, {ReasonKey::Subject::NeededAboveLimit}},
  }};
}();

// Evaluated while compiling. With TextAfterQuote (1) and UnclosedQuote (2) swapped in the table,
// kReasons[1].reason would be 2 and the build would stop.
constexpr bool inEnumOrder() {
  for (std::size_t i = 0; i < kReasons.size(); ++i) {
    if (static_cast<std::size_t>(kReasons[i].reason) != i) return false;
  }
  return true;
}
static_assert(inEnumOrder(), "kReasons is indexed by the reason");

// A plain index without a range check: the reason must be one of the enumerators, and the table
// must be in their order.
const ReasonEntry& entryOf(RowReason reason) {
  return kReasons[static_cast<std::size_t>(reason)];
}

// The reason whose key `matches` says yes to.
template <typename Match>
RowReason findReason(Match matches) {
  // Gives the first match in the order of the enum. No two rows share a key, so at most one can
  // match.
  const auto found = std::find_if(kReasons.begin(), kReasons.end(),
                                  [&](const ReasonEntry& entry) { return matches(entry.key); });
  // A fault without a row, such as CsvProblem::None, comes back as RecordTooLong and raises
  // nothing, so a caller that breaks a precondition gets no sign of it.
  return found == kReasons.end() ? RowReason::RecordTooLong : found->reason;
}

// The words of a reason, made from the words of what it is about.
std::string labelOf(const ReasonKey& key) {
  switch (key.subject) {
    case ReasonKey::Subject::Record:
      return std::string(csv::CsvProblemText(key.problem));
    case ReasonKey::Subject::FieldCount:
      return "wrong number of fields";
    case ReasonKey::Subject::Level:
      return std::string(LevelFaultLabel(key.level));
    case ReasonKey::Subject::Entry:
      return EntryFaultLabel(key.entry, key.fault);
    case ReasonKey::Subject::PlanValue:
      return PlanFaultLabel(key.planEntry, key.planFault);
    case ReasonKey::Subject::NeededAboveLimit:
      return std::string(SampleSizeOutcomeText(SampleSizeOutcome::Kind::AboveLimit));
    // Leaves the switch for the return below it, so that the function ends in a value on every
    // path.
    case ReasonKey::Subject::ObservedAboveSample:
      break;
  }
  return std::string(kObservedAboveSampleLabel);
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
  // Built on the first call, which the language makes safe when several threads arrive together,
  // and kept until the program ends. The views handed out thus point at strings that stay in place
  // and can be held on to.
  static const std::array<std::string, kRowReasonCount> kLabels = [] {
    std::array<std::string, kRowReasonCount> labels;
    for (std::size_t i = 0; i < kReasons.size(); ++i) labels[i] = labelOf(kReasons[i].key);
    return labels;
  }();
  return kLabels[static_cast<std::size_t>(reason)];
}

RowOutcome OutcomeOf(RowReason reason) {
  return entryOf(reason).outcome;
}

RowReason ReasonFor(csv::CsvProblem problem) {
  return findReason([&](const ReasonKey& key) {
    return key.subject == ReasonKey::Subject::Record && key.problem == problem;
  });
}

// The kind decides the outcome too: Other leads to LevelWithoutTabledZ, which is not computed,
// while Missing leads to LevelMissing, which is skipped.
RowReason ReasonFor(const LevelValue& level) {
  return findReason([&](const ReasonKey& key) {
    return key.subject == ReasonKey::Subject::Level && key.level == level.kind;
  });
}

// Both entry and fault have to match, as the same faults occur for either entry: ObservedNumber
// with BelowMinimum gives ObservedNumberBelowMinimum, not the row for the sample size.
RowReason ReasonFor(Entry entry, EntryFault fault) {
  return findReason([&](const ReasonKey& key) {
    return key.subject == ReasonKey::Subject::Entry && key.entry == entry && key.fault == fault;
  });
}

// The values do not share one set of faults. Population has rows for NotANumber, OutOfRange and
// NotWhole but none for Missing, so that pair would fall through to findReason's fallback.
RowReason ReasonFor(PlanEntry entry, PlanFault fault) {
  return findReason([&](const ReasonKey& key) {
    return key.subject == ReasonKey::Subject::PlanValue && key.planEntry == entry &&
           key.planFault == fault;
  });
}

}  // namespace waldci::engine
