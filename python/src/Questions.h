#pragma once

#include <pybind11/pybind11.h>

namespace waldci::python {

// The calculations beside the window's interval: the sample sizes of plans
// (plan_sizes) and the coverage of a method (coverage), and the words for a
// one-sided normal interval (no_one_sided_normal).
void RegisterQuestions(pybind11::module_& module);

}  // namespace waldci::python
