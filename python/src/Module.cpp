// The extension under the waldci package: the same rows as waldci-batch,
// computed from numpy arrays and Python values with the interpreter free.
// The package's Python front checks and shapes the arguments and results.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <optional>
#include <string>
#include <vector>

#include "AddedColumns.h"
#include "BatchErrors.h"
#include "BatchRun.h"
#include "Calls.h"
#include "CompareMethods.h"
#include "DecimalValues.h"
#include "HeaderLayout.h"
#include "InterpreterSignals.h"
#include "MemoryStreams.h"
#include "OptionWords.h"
#include "ProgramMessage.h"
#include "PythonColumn.h"
#include "Questions.h"
#include "RowReason.h"
#include "RunOptions.h"

namespace py = pybind11;

namespace waldci::python {

namespace {

// What Python sets before a run. A false, empty or zero field counts as not given and is never
// passed on, so the engine's own default stands; only the alternative is always passed.
struct BatchRunOptions {
  bool exact = false;
  std::vector<std::string> compare;
  bool asTyped = false;
  bool decimalComma = false;
  bool spreadsheetSafe = false;
  std::string prefix;
  std::optional<std::string> delimiter;  // a word the engine reads
  unsigned jobs = 0;
  std::string alternative = "two-sided";  // a word the engine reads
};

// The options as the engine reads them, by their names, so that Python takes
// and refuses what the command line does, in the same words.
engine::RunOptions runOptions(const BatchRunOptions& given) {
  engine::RunOptions options;
  // Set before the first option is read, since every refusal below is worded with this spelling.
  options.spelling = engine::OptionSpelling::Keyword;
  const auto set = [&](std::string_view name, std::optional<std::string_view> value) {
    // The first refusal ends the reading, so with several bad values the order of the calls below
    // decides which one Python hears of.
    if (const auto problem = engine::SetOption(options, name, value)) {
      throw py::value_error(problem->text(options.spelling));
    }
  };
  if (given.exact) set("exact", std::nullopt);
  // The methods come as a list of names, so they are read by MethodsNamed and stored directly
  // instead of going through SetOption as the other options do.
  if (!given.compare.empty()) options.compare = MethodsNamed(given.compare);
  if (given.asTyped) set("as-typed", std::nullopt);
  if (given.decimalComma) set("decimal-comma", std::nullopt);
  if (given.spreadsheetSafe) set("spreadsheet-safe", std::nullopt);
  if (!given.prefix.empty()) set("prefix", given.prefix);
  if (given.delimiter) set("delimiter", *given.delimiter);
  // SetOption reads words, so the number is written out first: 4 becomes "4". Zero stands for no
  // choice and is left out.
  if (given.jobs != 0) set("jobs", std::to_string(given.jobs));
  set("alternative", given.alternative);
  // Comes last, as it looks at the options together and needs all of them in place.
  if (const auto problem = engine::CheckOptions(options)) {
    throw py::value_error(problem->text(options.spelling));
  }
  return options;
}

// waldci-batch on the bytes of a file: its output, its summary, its exit
// status and the delimiter it used. A header or setup error raises
// ValueError with waldci-batch's message.
py::tuple runBatch(const py::bytes& input, const BatchRunOptions& given) {
  // Options are read before any output exists, so a refused option raises without a run having
  // started.
  const engine::RunOptions options = runOptions(given);
  // A view into the bytes object, not a copy. It stays valid while the interpreter is free because
  // the argument holds a reference and bytes cannot change.
  const std::string_view bytes = input;
  csv::StringSink output;
  csv::StringSink messages;
  engine::RunReport report;
  std::optional<std::string> refused;
  {
    // Nothing in this block may touch a Python object. Other threads run Python code meanwhile,
    // and the guard takes the interpreter back at the end of the block, also when an exception
    // leaves it.
    py::gil_scoped_release free;
    try {
      csv::MemorySource source(bytes);
      report = engine::RunBatch(source, output, messages, options);
    } catch (const engine::HeaderError& error) {
      // Only the text is kept here; the Python error is raised below, once the interpreter is held
      // again. An exception of another type passes through as it is.
      refused = error.what();
    } catch (const engine::SetupError& error) {
      refused = error.what();
    }
  }
  if (refused) throw py::value_error(engine::ProgramMessage(*refused));
  // The output stays bytes, in whatever encoding the run wrote, while the messages become a str
  // and so have to be valid UTF-8. The delimiter is a single character, made into a str of length
  // one.
  return py::make_tuple(py::bytes(output.text), py::str(messages.text), report.status,
                        py::str(std::string(1, report.delimiter)),
                        report.kind == engine::TableKind::Plans ? "plans" : "intervals");
}

// Why the engine refuses this value of the option `name`, in its words as
// keyword arguments spell them; None where it takes it.
std::optional<std::string> optionProblem(const std::string& name,
                                         const std::optional<std::string>& value) {
  // Fresh options for each question, so the answer depends on this one name and value. Conflicts
  // between options are not looked for here, as CheckOptions is not called.
  engine::RunOptions options;
  const auto problem = engine::SetOption(
      options, name, value ? std::optional<std::string_view>(*value) : std::nullopt);
  if (!problem) return std::nullopt;
  // The options' own spelling is left at its default; the keyword wording is chosen here, when the
  // text is made.
  return problem->text(engine::OptionSpelling::Keyword);
}

// The added columns of waldci-batch's table with these options, as (name,
// role as RoleName writes it).
std::vector<std::pair<std::string, std::string>> addedColumns(
    bool exact, const std::vector<std::string>& compare, const std::string& prefix) {
  // Filled field by field rather than through SetOption, so the prefix is taken as given; unknown
  // method names are left to MethodsNamed. The columns come from the engine's own list, which
  // keeps names, roles and order in one place.
  engine::RunOptions options;
  options.exact = exact;
  options.compare = MethodsNamed(compare);
  options.prefix = prefix;
  std::vector<std::pair<std::string, std::string>> columns;
  for (const engine::AddedColumn& column : engine::AddedColumns(options)) {
    columns.emplace_back(column.name, engine::RoleName(column.role));
  }
  return columns;
}

// The added columns of a table of plans, as (name, role).
std::vector<std::pair<std::string, std::string>> planColumns(const std::string& prefix) {
  // Only the prefix is set; the other options keep their defaults.
  engine::RunOptions options;
  options.prefix = prefix;
  std::vector<std::pair<std::string, std::string>> columns;
  for (const engine::AddedColumn& column : engine::PlanColumns(options)) {
    columns.emplace_back(column.name, engine::RoleName(column.role));
  }
  return columns;
}

// Follows the order of kCompareMethods, which is therefore the order Python sees.
std::vector<std::string> compareMethods() {
  std::vector<std::string> names;
  for (const CompareMethodNames& method : kCompareMethods) names.emplace_back(method.name);
  return names;
}

}  // namespace

}  // namespace waldci::python

PYBIND11_MODULE(_waldci, m) {
  using namespace waldci;
  using namespace waldci::python;
  m.doc() = "The calculation of waldci for the waldci package; use the package, not this.";
  m.attr("MAX_JOBS") = engine::kMaxJobs;
  InterpreterSignals::LearnMainThread();

  // No constructor is bound, so Python gets a Column only from the three static functions, each of
  // which checks the shape of its array first.
  py::class_<PythonColumn>(m, "Column")
      .def_static("integers", &PythonColumn::Integers, py::arg("values"),
                  py::arg("missing") = py::none())
      .def_static("reals", &PythonColumn::Reals, py::arg("values"))
      .def_static("cells", &PythonColumn::Cells, py::arg("name"), py::arg("values"),
                  py::arg("missing_markers"), py::arg("refused_types"), py::arg("real_types"),
                  py::arg("one_value") = false)
      .def("__len__", [](const PythonColumn& column) { return column.column().size(); });

  // Gathers the three columns and the number of rows, which is passed on its own rather than taken
  // from a column's length.
  const auto arguments = [](const PythonColumn& n, const PythonColumn& x, const PythonColumn& level,
                            std::size_t rows) {
    return Arguments{n, x, level, rows};
  };
  m.def("check_levels", &CheckLevels, py::arg("level"), py::arg("rows"), py::arg("other_levels"));
  // This lambda and the next two capture by value, because the bound functions are called long
  // after this initialiser has returned and its local `arguments` is gone.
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
          const std::vector<std::string>& methods, const std::string& alternative, unsigned jobs) {
        return ComputeCompared(arguments(n, x, level, rows), methods, alternative, jobs);
      },
      py::arg("sample_size"), py::arg("observed_number"), py::arg("level"), py::arg("rows"),
      py::arg("methods"), py::arg("alternative"), py::arg("jobs"));

  // The fields are converted on each access, so reading `compare` gives Python a new list:
  // appending to that list leaves the options unchanged, and a whole list has to be assigned
  // instead.
  py::class_<BatchRunOptions>(m, "BatchRunOptions")
      .def(py::init<>())
      .def_readwrite("exact", &BatchRunOptions::exact)
      .def_readwrite("compare", &BatchRunOptions::compare)
      .def_readwrite("as_typed", &BatchRunOptions::asTyped)
      .def_readwrite("decimal_comma", &BatchRunOptions::decimalComma)
      .def_readwrite("spreadsheet_safe", &BatchRunOptions::spreadsheetSafe)
      .def_readwrite("prefix", &BatchRunOptions::prefix)
      .def_readwrite("delimiter", &BatchRunOptions::delimiter)
      .def_readwrite("jobs", &BatchRunOptions::jobs)
      .def_readwrite("alternative", &BatchRunOptions::alternative);
  m.def("run_batch", &runBatch, py::arg("input"), py::arg("options"));
  // None as the value asks about an option given without one, as runOptions gives "exact" or
  // "as-typed".
  m.def("option_problem", &optionProblem, py::arg("name"), py::arg("value"),
        "Why waldci-batch refuses this value of an option, in its words; None where it takes it.");
  // Each name given yields the method it stands for, written by the name in the engine's table;
  // the order is the one MethodsNamed returns.
  m.def(
      "methods_named",
      [](const std::vector<std::string>& names) {
        std::vector<std::string> canonical;
        for (const CompareMethod method : MethodsNamed(names)) {
          canonical.emplace_back(NamesOf(method).name);
        }
        return canonical;
      },
      py::arg("names"), "The methods' own names, as --compare reads the names given.");
  m.def(
      "decimal_values",
      [](const py::array& texts, bool decimalComma) {
        return DecimalValues(texts, decimalComma ? DecimalMark::Comma : DecimalMark::Point);
      },
      py::arg("texts"), py::arg("decimal_comma"));

  // The default arguments are turned into Python objects while the module is being set up, which
  // for the vector relies on the conversions of pybind11/stl.h.
  m.def("added_columns", &addedColumns, py::arg("exact") = false,
        py::arg("compare") = std::vector<std::string>{}, py::arg("prefix") = std::string(),
        "The columns waldci-batch adds with these options, as (name, role).");
  m.def("plan_columns", &planColumns, py::arg("prefix") = std::string(),
        "The columns waldci-batch adds to a table of plans, as (name, role).");
  m.def("compare_methods", &compareMethods,
        "The names of the other intervals, in the order they are listed.");
  // Adds the functions on plans and coverage to this same module.
  RegisterQuestions(m);
}
