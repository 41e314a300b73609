#include "CompareColumns.h"

#include <limits>

#include "RowComputation.h"

namespace waldci::python {

std::vector<std::vector<double>> ComputeCompared(const RowInputs& inputs,
                                                 std::span<const CompareMethod> methods,
                                                 unsigned jobs) {
  std::vector<std::vector<double>> bounds(2 * methods.size(), std::vector<double>(inputs.rows));
  ComputeRows(inputs, methods, BlockCount(inputs.rows, jobs),
              [&](std::size_t, std::size_t row, const engine::RowResult& result,
                  const FloatingPointModeGuard&) {
                for (std::size_t m = 0; m < methods.size(); ++m) {
                  const std::optional<CompareOutcome> compared = result.compared.at(m);
                  const ProportionInterval percent =
                      compared && compared->found()
                          ? compared->interval
                          : ProportionInterval{std::numeric_limits<double>::quiet_NaN(),
                                               std::numeric_limits<double>::quiet_NaN()};
                  bounds[2 * m][row] = percent.lower;
                  bounds[2 * m + 1][row] = percent.upper;
                }
              });
  return bounds;
}

}  // namespace waldci::python
