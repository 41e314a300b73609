/*
 * Writes each row as a block of lines closed by an empty one: the result lines, or blank lines
 * when nothing was computed.
 */
#include "LinesWriter.h"

#include "ResultLines.h"

namespace waldci::batch {

void LinesWriter::writeRow(std::string& output, const RowInput&, const RowResult& result) const {
  if (result.outcome == RowOutcome::Computed) {
    const ResultLines lines = BuildResultLines(result.state);
    for (std::size_t i = 0; i < lines.size(); ++i) output.append(lines[i]).append(1, '\n');
  } else {
    if (result.outcome == RowOutcome::Error) output.append(result.errorMessage);
    // The first of these line feeds ends the error message, if there is one.
    output.append(ResultLines::kCount, '\n');
  }
  output += '\n';
}

}  // namespace waldci::batch
