// The extension under the waldci package: the same rows as waldci-batch,
// computed from numpy arrays and Python values with the interpreter free.
// The package's Python front checks and shapes the arguments and results.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <optional>
#include <string>
#include <vector>

#include "BatchErrors.h"
#include "BatchOptions.h"
#include "BatchRun.h"
#include "Calls.h"
#include "ChunkSplitter.h"
#include "CompareMethods.h"
#include "DecimalValues.h"
#include "HeaderLayout.h"
#include "InterpreterSignals.h"
#include "MemoryStreams.h"
#include "OutputColumns.h"
#include "PythonColumn.h"
#include "RowReason.h"

namespace py = pybind11;

namespace waldci::python {

namespace {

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

engine::BatchOptions batchOptions(const BatchRunOptions& given) {
  engine::BatchOptions options;
  options.exact = given.exact;
  options.compare = MethodsNamed(given.compare);
  options.reading.asTyped = given.asTyped;
  options.reading.mark = given.decimalComma ? DecimalMark::Comma : DecimalMark::Point;
  options.spreadsheetSafe = given.spreadsheetSafe;
  options.prefix = given.prefix;
  options.delimiter = given.delimiter;
  options.jobs = given.jobs;
  return options;
}

// waldci-batch on the bytes of a file: its output, its summary, its exit
// status and the delimiter it used. A header or setup error raises
// ValueError with waldci-batch's message.
py::tuple runBatch(const py::bytes& input, const BatchRunOptions& given) {
  engine::BatchOptions options = batchOptions(given);
  const std::string_view bytes = input;
  csv::StringSink output;
  csv::StringSink messages;
  int status = 0;
  std::optional<std::string> refused;
  {
    py::gil_scoped_release free;
    try {
      if (!options.delimiter) {
        // As waldci-batch finds it, so that the output can be read back.
        csv::MemorySource source(bytes);
        csv::ChunkSplitter splitter(source);
        options.delimiter = engine::DetectDelimiter(splitter.firstLine());
      }
      csv::MemorySource source(bytes);
      status = engine::RunBatch(source, output, messages, options);
    } catch (const engine::HeaderError& error) {
      refused = error.what();
    } catch (const engine::SetupError& error) {
      refused = error.what();
    }
  }
  if (refused) throw py::value_error("waldci-batch: " + *refused);
  return py::make_tuple(py::bytes(output.text), py::str(messages.text), status,
                        py::str(std::string(1, *options.delimiter)));
}

// The added columns of waldci-batch's table with these options, as (name,
// role word).
std::vector<std::pair<std::string, std::string>> addedColumns(
    bool exact, const std::vector<std::string>& compare, const std::string& prefix) {
  engine::BatchOptions options;
  options.exact = exact;
  options.compare = MethodsNamed(compare);
  options.prefix = prefix;
  std::vector<std::pair<std::string, std::string>> columns;
  for (const engine::AddedColumn& column : engine::AddedColumnRoles(options)) {
    columns.emplace_back(column.name, RoleWord(column.role.kind));
  }
  return columns;
}

std::vector<std::string> outcomeNames() {
  std::vector<std::string> names;
  for (auto outcome : {engine::RowOutcome::Computed, engine::RowOutcome::NotComputed,
                       engine::RowOutcome::Error, engine::RowOutcome::Skipped}) {
    names.emplace_back(engine::OutcomeName(outcome));
  }
  return names;
}

std::vector<std::string> compareMethods() {
  std::vector<std::string> names;
  for (const CompareMethodNames& method : kCompareMethods) names.emplace_back(method.name);
  return names;
}

std::optional<std::string> compareMethod(const std::string& name) {
  const std::optional<CompareMethod> method = CompareMethodNamed(name);
  if (!method) return std::nullopt;
  return std::string(NamesOf(*method).name);
}

}  // namespace

}  // namespace waldci::python

PYBIND11_MODULE(_waldci, m) {
  using namespace waldci;
  using namespace waldci::python;
  m.doc() = "The calculation of waldci for the waldci package; use the package, not this.";
  m.attr("MAX_JOBS") = engine::kMaxJobs;
  InterpreterSignals::LearnMainThread();

  py::class_<PythonColumn>(m, "Column")
      .def_static("integers", &PythonColumn::Integers, py::arg("values"),
                  py::arg("missing") = py::none())
      .def_static("reals", &PythonColumn::Reals, py::arg("values"))
      .def_static("cells", &PythonColumn::Cells, py::arg("name"), py::arg("values"),
                  py::arg("missing_markers"), py::arg("refused_types"), py::arg("real_types"),
                  py::arg("one_value") = false)
      .def("__len__", [](const PythonColumn& column) { return column.column().size(); });

  const auto arguments = [](const PythonColumn& n, const PythonColumn& x, const PythonColumn& level,
                            std::size_t rows) {
    return Arguments{n, x, level, rows};
  };
  m.def("level_problem", &LevelProblemOf, py::arg("level"), py::arg("rows"),
        py::arg("other_levels"));
  m.def(
      "compute_intervals",
      [=](const PythonColumn& n, const PythonColumn& x, const PythonColumn& level, std::size_t rows,
          bool asTyped, bool percentText, unsigned jobs) {
        return ComputeIntervals(arguments(n, x, level, rows), asTyped, percentText, jobs);
      },
      py::arg("sample_size"), py::arg("observed_number"), py::arg("level"), py::arg("rows"),
      py::arg("as_typed"), py::arg("percent_text"), py::arg("jobs"));
  m.def(
      "compute_lines",
      [=](const PythonColumn& n, const PythonColumn& x, const PythonColumn& level, std::size_t rows,
          bool asTyped,
          unsigned jobs) { return ComputeLines(arguments(n, x, level, rows), asTyped, jobs); },
      py::arg("sample_size"), py::arg("observed_number"), py::arg("level"), py::arg("rows"),
      py::arg("as_typed"), py::arg("jobs"));
  m.def(
      "compute_compared",
      [=](const PythonColumn& n, const PythonColumn& x, const PythonColumn& level, std::size_t rows,
          const std::vector<std::string>& methods,
          unsigned jobs) { return ComputeCompared(arguments(n, x, level, rows), methods, jobs); },
      py::arg("sample_size"), py::arg("observed_number"), py::arg("level"), py::arg("rows"),
      py::arg("methods"), py::arg("jobs"));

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
      "decimal_values",
      [](const py::array& texts, bool decimalComma) {
        return DecimalValues(texts, decimalComma ? DecimalMark::Comma : DecimalMark::Point);
      },
      py::arg("texts"), py::arg("decimal_comma"));

  m.def("added_columns", &addedColumns, py::arg("exact") = false,
        py::arg("compare") = std::vector<std::string>{}, py::arg("prefix") = std::string(),
        "The columns waldci-batch adds with these options, as (name, role).");
  m.def("outcome_names", &outcomeNames, "The outcome words, in the order of the outcome codes.");
  m.def("compare_methods", &compareMethods,
        "The names of the other intervals, in the order they are listed.");
  m.def("compare_method", &compareMethod, py::arg("name"),
        "The method a name means (its name, its alias, _ for -), or None.");
}
