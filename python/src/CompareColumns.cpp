#include "CompareColumns.h"

#include <limits>

#include "Blocks.h"
#include "RowResult.h"

namespace waldci::python {

std::vector<std::vector<double>> ComputeCompared(const RowInputs& inputs,
                                                 std::span<const CompareMethod> methods,
                                                 unsigned jobs) {
  std::vector<std::vector<double>> bounds(2 * methods.size(), std::vector<double>(inputs.rows));
  const std::size_t blocks = BlockCount(inputs.rows, jobs);
  ForEachBlock(blocks, [&](std::size_t block) {
    RowReader reader(inputs);
    const BlockRows range = RowsOfBlock(inputs.rows, blocks, block);
    for (std::size_t row = range.begin; row < range.end; ++row) {
      const ReadRow read = reader.read(row);
      const batch::RowResult result =
          batch::ComputeRow(read.sampleSize, read.observedNumber, read.level, methods);
      for (std::size_t m = 0; m < methods.size(); ++m) {
        const std::optional<CompareOutcome>& compared = result.compared[m];
        const bool found = compared && compared->found();
        const ProportionInterval percent =
            found ? InPercent(compared->interval)
                  : ProportionInterval{std::numeric_limits<double>::quiet_NaN(),
                                       std::numeric_limits<double>::quiet_NaN()};
        bounds[2 * m][row] = percent.lower;
        bounds[2 * m + 1][row] = percent.upper;
      }
    }
  });
  return bounds;
}

}  // namespace waldci::python
