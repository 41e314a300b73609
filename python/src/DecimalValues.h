#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include "DataReading.h"

namespace waldci::python {

// The numbers a column of waldci-batch's output writes (an array of str:
// "21.78", "21,78" with the decimal comma, an exact value's every digit),
// each the nearest double, read in the program's floating-point mode so
// that a rounding mode another library loaded changes none; NaN for "".
pybind11::array_t<double> DecimalValues(const pybind11::array& texts, DecimalMark mark);

}  // namespace waldci::python
