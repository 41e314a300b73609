#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <string>
#include <vector>

#include "OutputColumns.h"
#include "PythonColumn.h"

namespace waldci::python {

// The word the package's front reads a column's role by: "outcome",
// "percent", "message", "note", "hex", "exact", "lower", "upper".
const char* RoleWord(engine::ColumnRole::Kind kind);

// The three arguments of a calculation and its rows.
struct Arguments {
  const PythonColumn& sampleSize;
  const PythonColumn& observedNumber;
  const PythonColumn& level;
  std::size_t rows;
};

// The columns of waldci-batch's table with its --exact values for every
// row: (numbers, columns), `numbers` a float64 array with a row for each
// column of numbers, in their order, and `columns` each as (name, role
// word, values): the outcomes as their words, the
// message and note as str ("" for none), with `percentText` the
// percentages as str; values None for a column of numbers (the
// percentages as the numbers shown, the stored values), whose values are
// the next row of `numbers`. Raises the exception of a signal handler that
// raised while they were computed.
pybind11::tuple ComputeIntervals(const Arguments& arguments, bool asTyped, bool percentText,
                                 unsigned jobs);

// For each row the window's five lines as a tuple, or None.
pybind11::list ComputeLines(const Arguments& arguments, bool asTyped, unsigned jobs);

// The bounds in percent of each method, NaN where it has none: (numbers,
// columns), a float64 array with a row for each column, and each column
// as (name, "lower" or "upper", the method's name).
pybind11::tuple ComputeCompared(const Arguments& arguments,
                                const std::vector<std::string>& methodNames, unsigned jobs);

// The first level the calculation does not take, as (row, "not a level" or
// "no tabled z", its text), or None.
pybind11::object LevelProblemOf(const PythonColumn& level, std::size_t rows, bool otherLevels);

// The methods these names mean; raises ValueError for a name that means none.
std::vector<CompareMethod> MethodsNamed(const std::vector<std::string>& names);

}  // namespace waldci::python
