/*
 * Appends a row to the caller's string as its result lines and a closing empty line; the outcome
 * changes what the lines say, not how many there are.
 */
#include "LinesWriter.h"

#include "ResultLines.h"

namespace waldci::batch {

void LinesWriter::writeRow(std::string& output, const RowInput&, const RowResult& result) const {
  ResultLines lines;
  if (result.outcome == RowOutcome::Computed) {
    lines = BuildResultLines(result.state);
  } else if (result.outcome == RowOutcome::Error) {
    lines[0] = result.errorMessage;
  }
  for (const std::string& line : lines) output.append(line).append(1, '\n');
  output += '\n';
}

}  // namespace waldci::batch
