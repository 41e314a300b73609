#include "LinesWriter.h"

#include "ResultLines.h"

namespace waldci::batch {

void LinesWriter::writeRow(const RowInput&, const RowResult& result) {
  ResultLines lines;
  if (result.outcome == RowOutcome::Computed) {
    lines = BuildResultLines(result.state);
  } else if (result.outcome == RowOutcome::Error) {
    lines[0] = result.errorMessage;
  }
  for (const std::string& line : lines) {
    output_.append(line);
    output_.append('\n');
  }
  output_.append('\n');
}

}  // namespace waldci::batch
