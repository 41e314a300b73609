// The extension under the waldci package: the same rows as waldci-batch,
// computed from numpy arrays and Python values with the interpreter free.
// The package's Python front checks and shapes the arguments and results.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "AddedColumns.h"
#include "BatchErrors.h"
#include "BatchRun.h"
#include "CompareColumns.h"
#include "CompareMethods.h"
#include "HeaderLayout.h"
#include "IntervalColumns.h"
#include "MemoryStreams.h"
#include "OptionWords.h"
#include "ProgramMessage.h"
#include "PythonColumn.h"
#include "Questions.h"
#include "ResultLines.h"
#include "RowReason.h"

namespace py = pybind11;

namespace waldci::python {

namespace {

// Values handed to numpy without a copy: the array owns them.
template <typename Values>
py::array_t<typename Values::value_type> toArray(Values&& values) {
  auto* owned = new Values(std::move(values));
  py::capsule owner(owned, [](void* p) { delete static_cast<Values*>(p); });
  return py::array_t<typename Values::value_type>(static_cast<py::ssize_t>(owned->size()),
                                                  owned->data(), owner);
}

py::tuple toPython(TextColumn&& column) {
  py::list texts(column.texts.size());
  for (std::size_t i = 0; i < column.texts.size(); ++i) {
    const std::string_view text = column.texts[i];
    texts[i] = py::str(text.data(), text.size());
  }
  py::object codes = std::visit(
      [](auto& buffer) -> py::object { return toArray(std::move(buffer)); }, column.codes);
  return py::make_tuple(codes, texts);
}

RowInputs rowInputs(const PythonColumn& sampleSize, const PythonColumn& observedNumber,
                    const PythonColumn& level, std::size_t rows, bool asTyped) {
  for (const PythonColumn* column : {&sampleSize, &observedNumber, &level}) {
    if (column->column().size() != 1 && column->column().size() != rows) {
      throw py::value_error("a column of " + std::to_string(column->column().size()) +
                            " values for " + std::to_string(rows) + " rows");
    }
  }
  return {sampleSize.column(), observedNumber.column(), level.column(), asTyped, rows};
}

std::vector<CompareMethod> methodsNamed(const std::vector<std::string>& names) {
  std::vector<CompareMethod> methods;
  for (const std::string& name : names) {
    const std::optional<CompareMethod> method = CompareMethodNamed(name);
    if (!method) throw py::value_error("no interval method named '" + name + "'");
    methods.push_back(*method);
  }
  return methods;
}

py::object levelProblem(const PythonColumn& level, std::size_t rows, bool otherLevels) {
  RowInputs inputs;
  inputs.level = level.column();
  inputs.rows = rows;
  const std::optional<LevelProblem> problem = FindLevelProblem(inputs, otherLevels);
  if (!problem) return py::none();
  const bool invalid = problem->kind == LevelValue::Kind::Invalid;
  return py::make_tuple(problem->row, invalid ? "not a level" : "no tabled z", problem->text);
}

py::dict computeIntervals(const PythonColumn& sampleSize, const PythonColumn& observedNumber,
                          const PythonColumn& level, std::size_t rows, bool asTyped,
                          unsigned jobs) {
  const RowInputs inputs = rowInputs(sampleSize, observedNumber, level, rows, asTyped);
  IntervalColumns columns;
  {
    py::gil_scoped_release free;
    columns = ComputeIntervals(inputs, jobs);
  }
  py::dict result;
  result["outcome"] = toArray(std::move(columns.outcome));
  py::list texts;
  for (TextColumn& column : columns.texts) texts.append(toPython(std::move(column)));
  result["texts"] = texts;
  py::list stored;
  for (Buffer<double>& column : columns.stored) stored.append(toArray(std::move(column)));
  result["stored"] = stored;
  return result;
}

py::list computeLines(const PythonColumn& sampleSize, const PythonColumn& observedNumber,
                      const PythonColumn& level, std::size_t rows, bool asTyped, unsigned jobs) {
  const RowInputs inputs = rowInputs(sampleSize, observedNumber, level, rows, asTyped);
  IntervalStates states;
  {
    py::gil_scoped_release free;
    states = ComputeStates(inputs, jobs);
  }
  py::list result(rows);
  for (std::size_t row = 0; row < rows; ++row) {
    if (!states.computed[row]) {
      result[row] = py::none();
      continue;
    }
    const ResultLines lines = BuildResultLines(states.states[row]);
    py::tuple tuple(ResultLines::kCount);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Single-byte characters.
      tuple[i] = py::reinterpret_steal<py::str>(PyUnicode_DecodeLatin1(
          lines[i].data(), static_cast<py::ssize_t>(lines[i].size()), nullptr));
    }
    result[row] = tuple;
  }
  return result;
}

py::list computeCompared(const PythonColumn& sampleSize, const PythonColumn& observedNumber,
                         const PythonColumn& level, std::size_t rows,
                         const std::vector<std::string>& methodNames, unsigned jobs) {
  const RowInputs inputs = rowInputs(sampleSize, observedNumber, level, rows, false);
  const std::vector<CompareMethod> methods = methodsNamed(methodNames);
  std::vector<std::vector<double>> bounds;
  {
    py::gil_scoped_release free;
    bounds = ComputeCompared(inputs, methods, jobs);
  }
  py::list result;
  for (std::vector<double>& column : bounds) result.append(toArray(std::move(column)));
  return result;
}

struct BatchRunOptions {
  bool exact = false;
  std::vector<std::string> compare;
  bool asTyped = false;
  bool decimalComma = false;
  bool spreadsheetSafe = false;
  std::string prefix;
  std::optional<char> delimiter;
  unsigned jobs = 0;
};

// The options as the engine reads them, by their names, so that Python takes
// and refuses what the command line does, in the same words.
engine::RunOptions runOptions(const BatchRunOptions& given) {
  engine::RunOptions options;
  options.spelling = engine::OptionSpelling::Keyword;
  const auto set = [&](std::string_view name, std::optional<std::string_view> value) {
    if (const auto problem = engine::SetOption(options, name, value)) {
      throw py::value_error(problem->text(options.spelling));
    }
  };
  if (given.exact) set("exact", std::nullopt);
  if (!given.compare.empty()) {
    std::string names;
    for (const std::string& name : given.compare) names += (names.empty() ? "" : ",") + name;
    set("compare", names);
  }
  if (given.asTyped) set("as-typed", std::nullopt);
  if (given.decimalComma) set("decimal-comma", std::nullopt);
  if (given.spreadsheetSafe) set("spreadsheet-safe", std::nullopt);
  if (!given.prefix.empty()) set("prefix", given.prefix);
  if (given.delimiter) set("delimiter", std::string_view(&*given.delimiter, 1));
  if (given.jobs != 0) set("jobs", std::to_string(given.jobs));
  if (const auto problem = engine::CheckOptions(options)) {
    throw py::value_error(problem->text(options.spelling));
  }
  return options;
}

// waldci-batch on the bytes of a file: its output, its summary, its exit
// status and the delimiter it used. A header or setup error raises
// ValueError with waldci-batch's message.
py::tuple runBatch(const py::bytes& input, const BatchRunOptions& given) {
  const engine::RunOptions options = runOptions(given);
  const std::string_view bytes = input;
  StringSink output;
  StringSink messages;
  engine::RunReport report;
  std::optional<std::string> refused;
  {
    py::gil_scoped_release free;
    try {
      MemorySource source(bytes);
      report = engine::RunBatch(source, output, messages, options);
    } catch (const engine::HeaderError& error) {
      refused = error.what();
    } catch (const engine::SetupError& error) {
      refused = error.what();
    }
  }
  if (refused) throw py::value_error(engine::ProgramMessage(*refused));
  return py::make_tuple(py::bytes(output.text()), py::str(messages.text()), report.status,
                        py::str(std::string(1, report.delimiter)));
}

}  // namespace

}  // namespace waldci::python

PYBIND11_MODULE(_waldci, m) {
  using namespace waldci;
  using namespace waldci::python;
  m.doc() = "The calculation of waldci for the waldci package; use the package, not this.";

  py::class_<PythonColumn>(m, "Column")
      .def_static("integers", &PythonColumn::Integers, py::arg("values"),
                  py::arg("missing") = py::none())
      .def_static("reals", &PythonColumn::Reals, py::arg("values"))
      .def_static("cells", &PythonColumn::Cells, py::arg("name"), py::arg("values"),
                  py::arg("missing_markers"), py::arg("refused_types"), py::arg("real_types"))
      .def("__len__", [](const PythonColumn& column) { return column.column().size(); });

  m.def("level_problem", &levelProblem, py::arg("level"), py::arg("rows"), py::arg("other_levels"));
  m.def("compute_intervals", &computeIntervals, py::arg("sample_size"), py::arg("observed_number"),
        py::arg("level"), py::arg("rows"), py::arg("as_typed"), py::arg("jobs"));
  m.def("compute_lines", &computeLines, py::arg("sample_size"), py::arg("observed_number"),
        py::arg("level"), py::arg("rows"), py::arg("as_typed"), py::arg("jobs"));
  m.def("compute_compared", &computeCompared, py::arg("sample_size"), py::arg("observed_number"),
        py::arg("level"), py::arg("rows"), py::arg("methods"), py::arg("jobs"));

  py::class_<BatchRunOptions>(m, "BatchRunOptions")
      .def(py::init<>())
      .def_readwrite("exact", &BatchRunOptions::exact)
      .def_readwrite("compare", &BatchRunOptions::compare)
      .def_readwrite("as_typed", &BatchRunOptions::asTyped)
      .def_readwrite("decimal_comma", &BatchRunOptions::decimalComma)
      .def_readwrite("spreadsheet_safe", &BatchRunOptions::spreadsheetSafe)
      .def_readwrite("prefix", &BatchRunOptions::prefix)
      .def_readwrite("delimiter", &BatchRunOptions::delimiter)
      .def_readwrite("jobs", &BatchRunOptions::jobs);
  m.def("run_batch", &runBatch, py::arg("input"), py::arg("options"));

  m.def(
      "added_columns",
      [](bool exact, const std::vector<std::string>& compare) {
        engine::RunOptions options;
        options.exact = exact;
        options.compare = methodsNamed(compare);
        std::vector<std::string> names;
        for (const engine::AddedColumn& column : engine::AddedColumns(options)) {
          names.push_back(column.name);
        }
        return names;
      },
      py::arg("exact") = false, py::arg("compare") = std::vector<std::string>{},
      "The names of the columns waldci-batch adds with these options.");
  m.def(
      "outcome_names",
      [] {
        std::vector<std::string> names;
        for (auto outcome : {engine::RowOutcome::Computed, engine::RowOutcome::NotComputed,
                             engine::RowOutcome::Error, engine::RowOutcome::Skipped}) {
          names.emplace_back(engine::OutcomeName(outcome));
        }
        return names;
      },
      "The outcome words, in the order of the outcome codes.");
  m.def(
      "compare_methods",
      [] {
        std::vector<std::string> names;
        for (const CompareMethodNames& method : kCompareMethods) names.emplace_back(method.name);
        return names;
      },
      "The names of the other intervals, in the order they are listed.");
  m.def(
      "compare_method",
      [](const std::string& name) -> std::optional<std::string> {
        const std::optional<CompareMethod> method = CompareMethodNamed(name);
        if (!method) return std::nullopt;
        return std::string(NamesOf(*method).name);
      },
      py::arg("name"), "The method a name means (its name, its alias, _ for -), or None.");
  RegisterQuestions(m);
}
