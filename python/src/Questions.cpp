/*
 * Answers two kinds of questions from Python: the sample size of each plan and the coverage of a
 * method at given true proportions. Both check their arguments with the interpreter held,
 * calculate with it released, and build or raise Python results only after taking it back.
 * RegisterQuestions binds them to the module.
 */
#include "Questions.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Coverage.h"
#include "DataReading.h"
#include "PlanRow.h"
#include "Reasons.h"

namespace py = pybind11;

namespace waldci::python {

namespace {

using OptionalTexts = std::vector<std::optional<std::string>>;

// The engine's plan of each row, from texts as the front wrote the values:
// (outcome, sample size or None, message) for each.
py::tuple planSizes(const std::vector<std::string>& margins, const OptionalTexts& levels,
                    const OptionalTexts& proportions, const OptionalTexts& populations) {
  const std::size_t rows = margins.size();
  // The loop indexes all four lists by the same row, so unequal lengths are refused before
  // anything is read.
  if (levels.size() != rows || proportions.size() != rows || populations.size() != rows) {
    throw py::value_error("the plans' values are of different lengths");
  }
  std::vector<std::string> outcomes(rows);
  std::vector<std::optional<std::uint64_t>> sizes(rows);
  std::vector<std::string> messages(rows);
  {
    // The arguments are C++ copies of the Python lists and the results are plain vectors, so the
    // loop needs no Python object.
    py::gil_scoped_release free;
    // None stays absent rather than becoming an empty text. The views point into the argument
    // vectors, which outlive the loop.
    const auto view = [](const std::optional<std::string>& text) {
      return text ? std::optional<std::string_view>(*text) : std::nullopt;
    };
    for (std::size_t i = 0; i < rows; ++i) {
      const engine::PlanTexts texts{margins[i], view(levels[i]), view(proportions[i]),
                                    view(populations[i])};
      const engine::ShownPlan shown =
          engine::ShowPlan(engine::ComputePlan(texts, DecimalMark::Point, ShareUnit::Fraction),
                           texts, 0, DecimalMark::Point, engine::OptionSpelling::Keyword);
      outcomes[i] = engine::OutcomeName(shown.outcome);
      // Otherwise the size stays empty and reaches Python as None, with the outcome and the
      // message telling why.
      if (shown.outcome == engine::RowOutcome::Computed) sizes[i] = shown.sampleSize;
      messages[i] = shown.message;
    }
  }
  return py::make_tuple(outcomes, sizes, messages);
}

// The coverage of one method at a sample size and a level (read as
// waldci-batch reads one: 95, 0.95, "95%") for each true proportion, NaN for
// NaN; ValueError in the core's words where there is none.
py::array_t<double> coverage(std::int64_t sampleSize, const py::array_t<double>& proportions,
                             const std::string& levelText, const std::string& methodName,
                             const std::string& alternativeName) {
  const LevelValue level = ReadLevel(levelText, DecimalMark::Point);
  // Only these two kinds carry a level to calculate with; for the others the text describing the
  // level becomes the error.
  if (level.kind != LevelValue::Kind::Tabled && level.kind != LevelValue::Kind::Other) {
    throw py::value_error(DescribeLevel(levelText, level));
  }
  const std::optional<CoverageMethod> method = CoverageMethodNamed(methodName);
  if (!method) throw py::value_error("no method named '" + methodName + "'");
  const std::optional<Alternative> alternative = AlternativeNamed(alternativeName);
  if (!alternative) throw py::value_error("no alternative named '" + alternativeName + "'");
  // Throws unless the array has exactly one dimension; afterwards elements are read without bounds
  // checks.
  const auto p = proportions.unchecked<1>();
  for (py::ssize_t i = 0; i < p.shape(0); ++i) {
    // All proportions are checked before the calculation, so a single one out of range refuses the
    // whole call. NaN is let through and answered with NaN.
    if (!std::isnan(p(i)) && CheckTrueProportion(p(i)) != CoverageFault::None) {
      throw py::value_error(std::string(CoverageFaultText(CoverageFault::ProportionOutOfRange)));
    }
  }
  // Allocated while the interpreter is held, as creating an array needs it. The loop then writes
  // through `out`, which touches only the array's memory.
  py::array_t<double> result(p.shape(0));
  auto out = result.mutable_unchecked<1>();
  CoverageFault fault = CoverageFault::None;
  {
    py::gil_scoped_release free;
    const FloatingPointModeGuard mode;
    // The intervals depend on the sample size, level, method and alternative but not on the true
    // proportion, so they are computed once and reused for each one.
    const CoverageIntervals intervals =
        IntervalsForEveryCount(mode, *method, sampleSize, level.percent, *alternative);
    // Copied out because `intervals` ends with this block, while the error can be raised only
    // after it.
    fault = intervals.fault;
    if (fault == CoverageFault::None) {
      // CoveragesAt takes a list of methods and writes one result for each; here both the list and
      // the output span have one element.
      const CoverageIntervals* const methods[] = {&intervals};
      for (py::ssize_t i = 0; i < p.shape(0); ++i) {
        out(i) = std::numeric_limits<double>::quiet_NaN();
        if (!std::isnan(p(i))) CoveragesAt(mode, methods, p(i), std::span(&out(i), 1));
      }
    }
  }
  if (fault != CoverageFault::None) throw py::value_error(std::string(CoverageFaultText(fault)));
  return result;
}

}  // namespace

void RegisterQuestions(py::module_& module) {
  module.def("plan_sizes", &planSizes, py::arg("margins"), py::arg("levels"),
             py::arg("proportions"), py::arg("populations"),
             "The sample size of each plan: (outcomes, sizes or None, messages).");
  module.def("coverage", &coverage, py::arg("sample_size"), py::arg("proportions"),
             py::arg("level"), py::arg("method"), py::arg("alternative"),
             "The coverage probability of a method at each true proportion.");
  // Gives the names in the order of AllCoverageMethods.
  module.def("coverage_methods", [] {
    std::vector<std::string> names;
    for (const CoverageMethod method : AllCoverageMethods()) {
      names.emplace_back(CoverageMethodName(method));
    }
    return names;
  });
  module.attr("NO_ONE_SIDED_NORMAL") = std::string(kNoOneSidedNormalInterval);
}

}  // namespace waldci::python
