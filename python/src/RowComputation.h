#pragma once

#include <cstddef>
#include <span>

#include "Blocks.h"
#include "CompareMethods.h"
#include "FloatingPointMode.h"
#include "RowInputs.h"
#include "RowResult.h"

namespace waldci::python {

// Computes every row as waldci-batch computes a record, in `blocks` blocks
// of consecutive rows, each on a thread of its own, and hands each row's
// result to use(block, row, result, mode) on that thread, in the program's
// floating-point mode (`mode`).
template <typename Use>
void ComputeRows(const RowInputs& inputs, std::span<const CompareMethod> compare,
                 std::size_t blocks, Use&& use) {
  ForEachBlock(blocks, [&](std::size_t block) {
    const FloatingPointModeGuard mode;
    RowReader reader(inputs);
    const BlockRows range = RowsOfBlock(inputs.rows, blocks, block);
    for (std::size_t row = range.begin; row < range.end; ++row) {
      const ReadRow read = reader.read(row);
      use(block, row,
          engine::ComputeRow(read.sampleSize, read.observedNumber, read.level, compare, mode),
          mode);
    }
  });
}

}  // namespace waldci::python
