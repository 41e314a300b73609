#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstddef>

namespace waldci::python {

// A new numpy array of `rows` values of `dtype` for each of `columns`
// columns (one column: a one-dimensional array), C-contiguous. A large one
// is a view of a little more memory, starting and ending on a boundary of
// the large pages numpy asks the system for, so that every page of it is
// a large one where the system has them: a million rows touched page by
// page of four kilobytes cost more than their calculation.
pybind11::array LargeArray(const pybind11::dtype& dtype, std::size_t columns, std::size_t rows);

}  // namespace waldci::python
