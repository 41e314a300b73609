#pragma once

#include <cstddef>

#include "ByteSink.h"
#include "ByteSource.h"
#include "HeaderLayout.h"
#include "RunOptions.h"

namespace waldci::engine {

// How a run went: its exit status (0, or 1 when a record was skipped), the
// delimiter it read and wrote, given or found in the header line, and what
// its rows were, so that a face that reads the table back knows its added
// columns (AddedColumns or PlanColumns).
struct RunReport {
  int status = 0;
  char delimiter = ',';
  TableKind kind = TableKind::Intervals;
};

// Reads the header and then every record of the input, computes each row and
// writes exactly one output row per record to `output`, in input order, in
// the form the options choose; then writes to `messages` a summary of the
// rows that were not computed, skipped or ended in an error, counted by
// reason. Precondition: options that CheckOptions takes. Raises
// HeaderError when the first record is not a usable header,
// SetupError when an input column has the name of an added one, and
// what the source or a sink raised, or the work on a row (such as
// std::bad_alloc), on whichever thread.
// `chunkBytes` sets how the input is cut for processing, which changes
// nothing in the output; 0 lets the output form choose.
RunReport RunBatch(csv::ByteSource& input, csv::ByteSink& output, csv::ByteSink& messages,
                   const RunOptions& options, std::size_t chunkBytes = 0);

}  // namespace waldci::engine
