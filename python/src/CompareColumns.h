#pragma once

#include <span>
#include <vector>

#include "CompareMethods.h"
#include "RowInputs.h"

namespace waldci::python {

// For each method in order, its lower and then its upper bound in percent
// for every row, as waldci-batch --compare writes them; NaN where it writes
// none.
std::vector<std::vector<double>> ComputeCompared(const RowInputs& inputs,
                                                 std::span<const CompareMethod> methods,
                                                 unsigned jobs);

}  // namespace waldci::python
