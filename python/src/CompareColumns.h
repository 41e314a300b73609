#pragma once

#include <functional>
#include <span>
#include <vector>

#include "Blocks.h"
#include "CompareMethods.h"
#include "RowInputs.h"

namespace waldci::python {

// Where a method's bounds go: memory the caller allocated for every row.
struct BoundColumns {
  double* lower = nullptr;
  double* upper = nullptr;
};

// Writes each method's bounds in percent for every row, as waldci-batch
// --compare --alternative writes them; NaN where it writes none. Returns
// false once shouldStop said yes.
bool ComputeCompared(const RowInputs& inputs, std::span<const CompareMethod> methods,
                     Alternative alternative, std::span<const BoundColumns> bounds,
                     const BlockPlan& plan, const std::function<bool()>& shouldStop);

}  // namespace waldci::python
