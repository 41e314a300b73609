#pragma once

#include <cstdio>

#include "BatchOptions.h"
#include "InputSource.h"

namespace waldci::batch {

// Reads the header and then every record of the input, computes each row and
// writes it in the form the options choose, reporting each skipped record on
// `errors` as "line N: <reason>". Returns the exit status: 0, or 1 when a
// record was skipped. Raises HeaderError when the first record is not a
// usable header, InputError and OutputError when a stream fails.
// `chunkBytes` sets how the input is cut for processing, which changes
// nothing in the output; 0 lets the output form choose.
int RunBatch(InputSource& input, std::FILE* output, std::FILE* errors, const BatchOptions& options,
             std::size_t chunkBytes = 0);

}  // namespace waldci::batch
