#include "LinesWriter.h"

#include "Errors.h"
#include "ResultLines.h"

namespace waldci::engine {

void LinesWriter::writeRow(std::string& output, const RowInput&, const RowResult& result) const {
  if (result.outcome == RowOutcome::Computed) {
    IntervalState state = result.state;
    MakeReliabilityText(state, result.reliability);
    const ResultLines lines = BuildResultLines(state);
    for (std::size_t i = 0; i < lines.size(); ++i) output.append(lines[i]).append(1, '\n');
  } else {
    // The window shows its error box where the observed number exceeds the
    // sample size, and nothing for any other row.
    if (result.outcome == RowOutcome::Error) output.append(InvalidOperationError::kMessage);
    output.append(ResultLines::kCount, '\n');
  }
  output += '\n';
}

}  // namespace waldci::engine
