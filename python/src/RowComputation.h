#pragma once

#include <cstddef>
#include <functional>
#include <span>

#include "Blocks.h"
#include "CompareMethods.h"
#include "FloatingPointMode.h"
#include "RowInputs.h"
#include "RowResult.h"

namespace waldci::python {

// Computes every row as waldci-batch computes a record, the compared
// methods with the bounds `alternative` asks for, in the blocks of `plan`,
// and hands each row's result to use(block, row, result, mode) on its
// block's thread, in the program's floating-point mode (`mode`). Returns
// whether every row was computed: false once shouldStop (see RunBlocks) said
// yes.
template <typename Use>
bool ComputeRows(const RowInputs& inputs, std::span<const CompareMethod> compare,
                 Alternative alternative, const BlockPlan& plan,
                 const std::function<bool()>& shouldStop, Use&& use) {
  // Rows between two looks at the stop flag: well under a millisecond.
  constexpr std::size_t kRowsBetweenLooks = 1024;
  return RunBlocks(
      plan,
      [&](std::size_t block, const StopFlag& stop) {
        const FloatingPointModeGuard mode;
        RowReader reader(inputs);
        const BlockRows range = plan.rowsOf(block);
        for (std::size_t row = range.begin; row < range.end; ++row) {
          if ((row - range.begin) % kRowsBetweenLooks == 0 && stop.raised()) return;
          const ReadRow read = reader.read(row);
          use(block, row,
              engine::ComputeRow(read.sampleSize, read.observedNumber, read.level, compare, mode,
                                 alternative),
              mode);
        }
      },
      shouldStop);
}

}  // namespace waldci::python
