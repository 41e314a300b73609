#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <string>
#include <vector>

#include "AddedColumns.h"
#include "CompareMethods.h"
#include "PythonColumn.h"

namespace waldci::python {

// The three arguments of a calculation and its rows.
struct Arguments {
  const PythonColumn& sampleSize;
  const PythonColumn& observedNumber;
  const PythonColumn& level;
  std::size_t rows;
};

// The columns of waldci-batch's table with its --exact values for every
// row: (numbers, columns), `numbers` a float64 array with a row for each
// column of numbers, in their order, and `columns` each as (name, role as
// RoleName writes it, values): the outcomes as their words, the message
// and note as str ("" for none), with `percentText` the percentages as str;
// values None for a column of numbers (the percentages as the numbers
// shown, the stored values), whose values are the next row of `numbers`. Raises the exception of a
// signal handler that raised while they were computed.
pybind11::tuple ComputeIntervals(const Arguments& arguments, bool asTyped, bool percentText,
                                 unsigned jobs);

// For each row the window's five lines as a tuple, or None.
pybind11::list ComputeLines(const Arguments& arguments, bool asTyped, unsigned jobs);

// The bounds in percent of each method, NaN where it has none: (numbers,
// columns), a float64 array with a row for each column, and each column
// as (name, "compared_lower" or "compared_upper", the method's name). The
// bounds are those the alternative named asks for (two-sided, less,
// greater); ValueError in the engine's words for another name.
pybind11::tuple ComputeCompared(const Arguments& arguments,
                                const std::vector<std::string>& methodNames,
                                const std::string& alternative, unsigned jobs);

// Raises ValueError in the core's words for the first level the calculation
// does not take (with `otherLevels`, only one that is not a level).
void CheckLevels(const PythonColumn& level, std::size_t rows, bool otherLevels);

// The methods these names mean, as --compare reads them; raises ValueError
// in its words for a name that means none or a method named twice.
std::vector<CompareMethod> MethodsNamed(const std::vector<std::string>& names);

}  // namespace waldci::python
