/*
 * Counts rows by outcome and by reason, merges such counts, and words them as a short report.
 * Counters filled separately by count() are folded together with add() before text() reads the
 * totals. A row adds to one outcome but to as many reasons as it has, so the reason counts need
 * not sum to the records.
 */
#include "RowSummary.h"

#include <algorithm>

#include "ProgramMessage.h"

namespace waldci::engine {

void RowSummary::count(RowOutcome outcome, RowReasons reasons, std::int64_t line) {
  ++outcomes_[static_cast<std::size_t>(outcome)];
  if (reasons.empty()) return;
  for (std::size_t i = 0; i < kRowReasonCount; ++i) {
    if (!reasons.has(static_cast<RowReason>(i))) continue;
    // The old count is tested, so the first row counted with a reason fixes its line and later
    // ones leave it.
    if (reasons_[i]++ == 0) firstLines_[i] = line;
  }
}

void RowSummary::add(const RowSummary& other) {
  for (std::size_t i = 0; i < outcomes_.size(); ++i) outcomes_[i] += other.outcomes_[i];
  for (std::size_t i = 0; i < kRowReasonCount; ++i) {
    if (other.reasons_[i] == 0) continue;
    firstLines_[i] =
        reasons_[i] == 0 ? other.firstLines_[i] : std::min(firstLines_[i], other.firstLines_[i]);
    reasons_[i] += other.reasons_[i];
  }
}

std::string RowSummary::text() const {
  const auto outcomeCount = [&](RowOutcome outcome) {
    return outcomes_[static_cast<std::size_t>(outcome)];
  };
  std::int64_t records = 0;
  for (const std::int64_t count : outcomes_) records += count;
  // Also true for no records at all, as 0 equals 0.
  if (outcomeCount(RowOutcome::Computed) == records) return {};

  std::string text = ProgramMessage(std::to_string(records) + " records:");
  const char* separator = " ";
  for (const RowOutcome outcome :
       {RowOutcome::Computed, RowOutcome::NotComputed, RowOutcome::Error, RowOutcome::Skipped}) {
    if (outcomeCount(outcome) == 0) continue;
    text.append(separator)
        .append(std::to_string(outcomeCount(outcome)))
        .append(" ")
        .append(OutcomeName(outcome));
    separator = ", ";
  }
  text += '\n';
  for (std::size_t i = 0; i < kRowReasonCount; ++i) {
    if (reasons_[i] == 0) continue;
    const auto reason = static_cast<RowReason>(i);
    text.append("  ")
        .append(std::to_string(reasons_[i]))
        .append(" ")
        .append(OutcomeName(OutcomeOf(reason)))
        .append(": ")
        .append(RowReasonLabel(reason))
        .append(reasons_[i] == 1 ? " (line " : " (first on line ")
        .append(std::to_string(firstLines_[i]))
        .append(")\n");
  }
  return text;
}

}  // namespace waldci::engine
