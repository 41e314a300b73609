#include "LinesWriter.h"

#include "Errors.h"

namespace waldci::engine {

void LinesWriter::writeRow(std::string& output, const RowInput&, const ShownRow& row) const {
  if (const std::optional<ResultLines> lines = row.lines()) {
    for (std::size_t i = 0; i < ResultLines::size(); ++i) {
      output.append((*lines)[i]).append(1, '\n');
    }
  } else {
    // The window shows its error box where the observed number exceeds the
    // sample size, and nothing for any other row.
    if (row.outcome() == RowOutcome::Error) output.append(InvalidOperationError::kMessage);
    output.append(ResultLines::kCount, '\n');
  }
  output += '\n';
}

}  // namespace waldci::engine
