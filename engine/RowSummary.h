#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "RowReason.h"

namespace waldci::engine {

// How many rows of a run had each outcome and each reason, and the line of
// the first row with each reason. Counted per thread and added up at the
// end, as the counts do not depend on the order of the rows.
class RowSummary {
 public:
  void count(RowOutcome outcome, RowReasons reasons, std::int64_t line);
  void add(const RowSummary& other);

  bool anySkipped() const { return outcomes_[static_cast<std::size_t>(RowOutcome::Skipped)] > 0; }

  // The summary for standard error: nothing when every row was computed;
  // else the counts of the outcomes, then one line per reason with its
  // count and the first line it was found on.
  std::string text() const;

 private:
  std::array<std::int64_t, 4> outcomes_{};
  std::array<std::int64_t, kRowReasonCount> reasons_{};
  std::array<std::int64_t, kRowReasonCount> firstLines_{};
};

}  // namespace waldci::engine
