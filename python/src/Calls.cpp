#include "Calls.h"

#include <pybind11/numpy.h>

#include <optional>

#include "Blocks.h"
#include "CompareColumns.h"
#include "InterpreterSignals.h"
#include "IntervalColumns.h"
#include "LargeArrays.h"
#include "LinesList.h"
#include "RowInputs.h"
#include "TextColumns.h"

namespace py = pybind11;

namespace waldci::python {

namespace {

using Kind = engine::ColumnRole::Kind;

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
  if (!finished) throw py::error_already_set();
}

}  // namespace

const char* RoleWord(Kind kind) {
  switch (kind) {
    case Kind::Outcome:
      return "outcome";
    case Kind::Percent:
      return "percent";
    case Kind::Message:
      return "message";
    case Kind::Note:
      return "note";
    case Kind::StoredHex:
      return "hex";
    case Kind::StoredExact:
      return "exact";
    case Kind::ComparedLower:
      return "lower";
    case Kind::ComparedUpper:
      break;
  }
  return "upper";
}

py::tuple ComputeIntervals(const Arguments& arguments, bool asTyped, bool percentText,
                           unsigned jobs) {
  const RowInputs inputs = rowInputs(arguments, asTyped);
  engine::BatchOptions options;
  options.exact = true;
  std::vector<engine::AddedColumn> added = engine::AddedColumnRoles(options);
  std::erase_if(added, [](const engine::AddedColumn& c) { return c.role.kind == Kind::StoredHex; });

  // numpy's memory for the numbers, one row of one block for each column, so
  // that a large result is touched in as few pieces as it can be.
  std::vector<IntervalColumn> columns(added.size());
  std::size_t numberColumns = 0;
  for (std::size_t i = 0; i < added.size(); ++i) {
    columns[i].role = added[i].role;
    columns[i].asText = IsTextColumn(columns[i].role, percentText);
    if (columns[i].role.kind != Kind::Outcome && !columns[i].asText) ++numberColumns;
  }
  py::array numbers = LargeArray(py::dtype::of<double>(), numberColumns, arguments.rows);
  std::vector<std::uint8_t> outcomes(arguments.rows);
  std::size_t nextNumber = 0;
  for (IntervalColumn& column : columns) {
    if (column.role.kind == Kind::Outcome) {
      column.outcomes = outcomes.data();
    } else if (!column.asText) {
      column.numbers = static_cast<double*>(numbers.mutable_data()) + nextNumber++ * arguments.rows;
    }
  }
  const InterpreterSignals signals;
  const BlockPlan plan = PlanBlocks(arguments.rows, jobs);
  bool finished = false;
  {
    const py::gil_scoped_release free;
    finished = ComputeIntervals(inputs, plan, columns, signals.stopCheck());
  }
  throwUnlessFinished(finished);

  py::list result;
  for (std::size_t i = 0; i < added.size(); ++i) {
    const Kind kind = columns[i].role.kind;
    py::object values = py::none();  // a row of the numbers
    if (kind == Kind::Outcome) {
      values = OutcomeColumn(outcomes, signals);
    } else if (columns[i].asText) {
      // A percentage not computed is missing; a row without a message has "".
      const py::object none = kind == Kind::Percent ? py::object(py::none()) : py::str("");
      values = TextColumn(columns[i].texts, arguments.rows, none, signals);
      columns[i].texts.clear();
    }
    result.append(py::make_tuple(added[i].name, RoleWord(kind), values));
  }
  return py::make_tuple(numbers, result);
}

py::list ComputeLines(const Arguments& arguments, bool asTyped, unsigned jobs) {
  const RowInputs inputs = rowInputs(arguments, asTyped);
  const InterpreterSignals signals;
  IntervalStates states;
  bool finished = false;
  {
    const py::gil_scoped_release free;
    finished = ComputeStates(inputs, PlanBlocks(arguments.rows, jobs), states, signals.stopCheck());
  }
  throwUnlessFinished(finished);
  return LinesList(states, signals);
}

py::tuple ComputeCompared(const Arguments& arguments, const std::vector<std::string>& methodNames,
                          unsigned jobs) {
  const RowInputs inputs = rowInputs(arguments, false);
  engine::BatchOptions options;
  options.compare = MethodsNamed(methodNames);
  std::vector<BoundColumns> bounds(options.compare.size());
  std::vector<engine::AddedColumn> added = engine::AddedColumnRoles(options);
  std::erase_if(added, [](const engine::AddedColumn& column) {
    return column.role.kind != Kind::ComparedLower && column.role.kind != Kind::ComparedUpper;
  });
  // One row of one block for each column, as for the intervals.
  py::array numbers = LargeArray(py::dtype::of<double>(), added.size(), arguments.rows);
  py::list columns;
  for (std::size_t i = 0; i < added.size(); ++i) {
    const engine::ColumnRole role = added[i].role;
    BoundColumns& method = bounds.at(role.index);
    double* values = static_cast<double*>(numbers.mutable_data()) + i * arguments.rows;
    (role.kind == Kind::ComparedLower ? method.lower : method.upper) = values;
    const std::string_view methodName = NamesOf(options.compare.at(role.index)).name;
    columns.append(py::make_tuple(added[i].name, RoleWord(role.kind), methodName));
  }
  const InterpreterSignals signals;
  bool finished = false;
  {
    const py::gil_scoped_release free;
    finished = ComputeCompared(inputs, options.compare, bounds, PlanBlocks(arguments.rows, jobs),
                               signals.stopCheck());
  }
  throwUnlessFinished(finished);
  return py::make_tuple(numbers, columns);
}

py::object LevelProblemOf(const PythonColumn& level, std::size_t rows, bool otherLevels) {
  RowInputs inputs;
  inputs.level = level.column();
  inputs.rows = rows;
  const std::optional<LevelProblem> problem = FindLevelProblem(inputs, otherLevels);
  if (!problem) return py::none();
  const bool invalid = problem->kind == LevelValue::Kind::Invalid;
  return py::make_tuple(problem->row, invalid ? "not a level" : "no tabled z", problem->text);
}

std::vector<CompareMethod> MethodsNamed(const std::vector<std::string>& names) {
  std::vector<CompareMethod> methods;
  for (const std::string& name : names) {
    const std::optional<CompareMethod> method = CompareMethodNamed(name);
    if (!method) throw py::value_error("no interval method named '" + name + "'");
    methods.push_back(*method);
  }
  return methods;
}

}  // namespace waldci::python
