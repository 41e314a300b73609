/*
 * Turns the Python columns of a call into RowInputs, has the rows computed in blocks, and packs
 * the outcome into tuples and lists for Python. ComputeIntervals, ComputeLines and ComputeCompared
 * take the same path: check the column lengths, compute with the interpreter released, throw if a
 * signal handler stopped the work, then build the result with the interpreter held again. Where
 * numbers are returned, their numpy array is made before the release, and the blocks write into it
 * through raw pointers. CheckLevels and MethodsNamed turn a problem they are told of into a
 * ValueError.
 */
#include "Calls.h"

#include <pybind11/numpy.h>

#include <optional>

#include "Blocks.h"
#include "CompareColumns.h"
#include "InterpreterSignals.h"
#include "IntervalColumns.h"
#include "LargeArrays.h"
#include "LinesList.h"
#include "OptionWords.h"
#include "RowInputs.h"
#include "TextColumns.h"

namespace py = pybind11;

namespace waldci::python {

namespace {

using Role = engine::ColumnRole;

// A column must hold either one value, which InputColumn::at gives for each row, or exactly `rows`
// of them: for 3 rows, lengths 1 and 3 pass and 2 raises ValueError. Without the check, at() could
// read past the end of a shorter column.
RowInputs rowInputs(const Arguments& arguments, bool asTyped) {
  for (const PythonColumn* column :
       {&arguments.sampleSize, &arguments.observedNumber, &arguments.level}) {
    const std::size_t size = column->column().size();
    if (size != 1 && size != arguments.rows) {
      throw py::value_error("a column of " + std::to_string(size) + " values for " +
                            std::to_string(arguments.rows) + " rows");
    }
  }
  return {arguments.sampleSize.column(), arguments.observedNumber.column(),
          arguments.level.column(), asTyped, arguments.rows};
}

// Where no column was computed to its end, a signal handler raised.
void throwUnlessFinished(bool finished) {
  // PyErr_CheckSignals left the handler's exception set, and error_already_set takes it over. This
  // needs the interpreter held, so call it after the scope that releases it has ended.
  if (!finished) throw py::error_already_set();
}

}  // namespace

py::tuple ComputeIntervals(const Arguments& arguments, bool asTyped, bool percentText,
                           unsigned jobs) {
  const RowInputs inputs = rowInputs(arguments, asTyped);
  engine::RunOptions options;
  options.exact = true;
  std::vector<IntervalColumn> columns;
  std::size_t numberColumns = 0;
  for (const engine::AddedColumn& added : engine::AddedColumns(options)) {
    if (added.role == Role::StoredHex) continue;
    IntervalColumn& column = columns.emplace_back();
    column.added = added;
    column.asText = IsTextColumn(added.role, percentText);
    // This count must agree with the columns given a pointer below, since it fixes how many rows
    // `numbers` has.
    if (added.role != Role::Outcome && !column.asText) ++numberColumns;
  }
  // numpy's memory for the numbers, one row of one block for each column, so
  // that a large result is touched in as few pieces as it can be.
  py::array numbers = LargeArray(py::dtype::of<double>(), numberColumns, arguments.rows);
  std::vector<std::uint8_t> outcomes(arguments.rows);
  std::size_t nextNumber = 0;
  for (IntervalColumn& column : columns) {
    if (column.added.role == Role::Outcome) {
      column.outcomes = outcomes.data();
    } else if (!column.asText) {
      // The pointers take the array as stored row by row: with 1000 rows, the third column of
      // numbers starts at element 2000.
      column.numbers = static_cast<double*>(numbers.mutable_data()) + nextNumber++ * arguments.rows;
    }
  }
  const InterpreterSignals signals;
  const BlockPlan plan = PlanBlocks(arguments.rows, jobs);
  bool finished = false;
  {
    // Nothing in this scope may touch a Python object; the stop check takes the interpreter back
    // itself when it needs it.
    const py::gil_scoped_release free;
    finished = ComputeIntervals(inputs, plan, columns, signals.stopCheck());
  }
  throwUnlessFinished(finished);

  py::list result;
  for (IntervalColumn& column : columns) {
    const Role role = column.added.role;
    py::object values = py::none();  // a row of the numbers
    if (role == Role::Outcome) {
      values = OutcomeColumn(outcomes, signals);
    } else if (column.asText) {
      // A percentage not computed is missing; a row without a message has "".
      const py::object none = IsPercent(role) ? py::object(py::none()) : py::str("");
      values = TextColumn(column.texts, arguments.rows, none, signals);
      // Frees the texts of this column before the next is converted, so that they are not all held
      // beside their Python copies.
      column.texts.clear();
    }
    result.append(py::make_tuple(column.added.name, engine::RoleName(role), values));
  }
  return py::make_tuple(numbers, result);
}

py::list ComputeLines(const Arguments& arguments, bool asTyped, unsigned jobs) {
  const RowInputs inputs = rowInputs(arguments, asTyped);
  const InterpreterSignals signals;
  std::vector<std::optional<ResultLines>> lines;
  bool finished = false;
  {
    const py::gil_scoped_release free;
    finished = ComputeLines(inputs, PlanBlocks(arguments.rows, jobs), lines, signals.stopCheck());
  }
  throwUnlessFinished(finished);
  return LinesList(lines, signals);
}

py::tuple ComputeCompared(const Arguments& arguments, const std::vector<std::string>& methodNames,
                          const std::string& alternative, unsigned jobs) {
  const RowInputs inputs = rowInputs(arguments, false);
  engine::RunOptions options;
  options.spelling = engine::OptionSpelling::Keyword;
  if (const auto problem = engine::SetOption(options, "alternative", alternative)) {
    throw py::value_error(problem->text(options.spelling));
  }
  options.compare = MethodsNamed(methodNames);
  std::vector<BoundColumns> bounds(options.compare.size());
  std::vector<engine::AddedColumn> added = engine::AddedColumns(options);
  // Dropping the other columns first makes the index in `added` also the row of `numbers`.
  std::erase_if(added, [](const engine::AddedColumn& column) {
    return column.role != Role::ComparedLower && column.role != Role::ComparedUpper;
  });
  // One row of one block for each column, as for the intervals.
  py::array numbers = LargeArray(py::dtype::of<double>(), added.size(), arguments.rows);
  py::list columns;
  for (std::size_t i = 0; i < added.size(); ++i) {
    // `item` is the place of the method in options.compare, so the lower and upper columns of one
    // method meet in the same BoundColumns, whatever rows of `numbers` they have.
    BoundColumns& method = bounds.at(added[i].item);
    double* values = static_cast<double*>(numbers.mutable_data()) + i * arguments.rows;
    (added[i].role == Role::ComparedLower ? method.lower : method.upper) = values;
    const std::string_view methodName = NamesOf(options.compare.at(added[i].item)).name;
    columns.append(py::make_tuple(added[i].name, engine::RoleName(added[i].role), methodName));
  }
  const InterpreterSignals signals;
  bool finished = false;
  {
    const py::gil_scoped_release free;
    finished = ComputeCompared(inputs, options.compare, options.alternative, bounds,
                               PlanBlocks(arguments.rows, jobs), signals.stopCheck());
  }
  throwUnlessFinished(finished);
  return py::make_tuple(numbers, columns);
}

void CheckLevels(const PythonColumn& level, std::size_t rows, bool otherLevels) {
  if (const std::optional<std::string> problem =
          FindLevelProblem(level.column(), rows, otherLevels)) {
    throw py::value_error(*problem);
  }
}

std::vector<CompareMethod> MethodsNamed(const std::vector<std::string>& names) {
  // Named as waldci-batch --compare takes them, refused in its words.
  if (names.empty()) return {};
  // SetOption reads one comma-separated list, so the names "a" and "b" go to it as "a,b".
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ",") + name;
  engine::RunOptions options;
  if (const auto problem = engine::SetOption(options, "compare", list)) {
    throw py::value_error(problem->text(engine::OptionSpelling::Keyword));
  }
  return options.compare;
}

}  // namespace waldci::python
