#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <optional>
#include <string>
#include <vector>

#include "InputColumn.h"

namespace waldci::python {

// An argument's values as the calculation reads them, over the numpy arrays
// and Python objects that hold them, which it keeps alive.
class PythonColumn {
 public:
  static PythonColumn Integers(
      pybind11::array_t<std::int64_t, pybind11::array::c_style | pybind11::array::forcecast> values,
      std::optional<pybind11::array_t<bool, pybind11::array::c_style | pybind11::array::forcecast>>
          missing);
  static PythonColumn Reals(
      pybind11::array_t<double, pybind11::array::c_style | pybind11::array::forcecast> values);
  // Each object of a one-dimensional object array: a str, an int, a float or
  // an instance of `realTypes`, or missing (None or one of `missingMarkers`,
  // by identity); `refusedTypes` and anything else raise TypeError, naming
  // the argument `name` and, unless it was given as `oneValue`, the
  // position. A long array is read with Ctrl+C heard.
  static PythonColumn Cells(const std::string& name, const pybind11::array& values,
                            const pybind11::tuple& missingMarkers,
                            const pybind11::tuple& refusedTypes, const pybind11::tuple& realTypes,
                            bool oneValue);

  const InputColumn& column() const { return column_; }

 private:
  InputColumn column_;
  // The arrays and texts the column points into.
  std::vector<pybind11::object> held_;
};

}  // namespace waldci::python
