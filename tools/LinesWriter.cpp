#include "LinesWriter.h"

#include "OutputStream.h"
#include "ResultLines.h"

namespace waldci::batch {

void LinesWriter::writeRow(const RowInput&, const RowResult& result) {
  ResultLines lines;
  if (result.outcome == RowOutcome::Computed) {
    lines = BuildResultLines(result.state);
  } else if (result.outcome == RowOutcome::Error) {
    lines[0] = result.errorMessage;
  }
  block_.clear();
  for (const std::string& line : lines) block_.append(line).append(1, '\n');
  block_ += '\n';
  WriteText(output_, block_);
}

}  // namespace waldci::batch
