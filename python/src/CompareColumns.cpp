/*
 * Runs the rows through ComputeRows with the methods to compare and writes their bounds straight
 * into the memory the caller laid out. Blocks write different rows, so they need no lock.
 */
#include "CompareColumns.h"

#include <limits>

#include "RowComputation.h"

namespace waldci::python {

bool ComputeCompared(const RowInputs& inputs, std::span<const CompareMethod> methods,
                     Alternative alternative, std::span<const BoundColumns> bounds,
                     const BlockPlan& plan, const std::function<bool()>& shouldStop) {
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  return ComputeRows(inputs, methods, alternative, plan, shouldStop,
                     [&](std::size_t, std::size_t row, const engine::RowResult& result,
                         const FloatingPointModeGuard&) {
                       // One index m serves `methods`, `result.compared` and `bounds`, so all
                       // three must list the methods in the same order.
                       for (std::size_t m = 0; m < methods.size(); ++m) {
                         const std::optional<CompareOutcome> compared = result.compared.at(m);
                         const bool found = compared && compared->found();
                         bounds[m].lower[row] = found ? compared->interval.lower : kNone;
                         bounds[m].upper[row] = found ? compared->interval.upper : kNone;
                       }
                     });
}

}  // namespace waldci::python
