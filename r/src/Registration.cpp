// The entry points R's functions call (.Call), each converting its
// arguments and its result and nothing more; R's front in ../R checks the
// arguments' types and recycles their lengths.
#include <R_ext/Rdynload.h>

#include <cpp11/declarations.hpp>
#include <cpp11/doubles.hpp>
#include <cpp11/list.hpp>
#include <cpp11/strings.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "BatchTable.h"
#include "CompareMethods.h"
#include "IntervalTable.h"
#include "OptionWords.h"
#include "RArgument.h"
#include "RowBlocks.h"
#include "RowComputation.h"

namespace waldci::r {

namespace {

// The rows as R gives them (a double, as lengths may pass 2^31).
std::size_t rowsOf(SEXP rows) {
  return static_cast<std::size_t>(cpp11::as_cpp<double>(rows));
}

// Raises R's error with the core's words where a level is refused.
void checkLevels(const RArgument& level, bool otherLevels) {
  if (const std::optional<std::string> problem = FindLevelProblem(level, otherLevels)) {
    throw std::invalid_argument(*problem);
  }
}

std::vector<CompareMethod> methodsNamed(SEXP names) {
  // Named as waldci-batch --compare takes them, refused in its words.
  std::string list;
  for (const cpp11::r_string name : cpp11::strings(names)) {
    list += (list.empty() ? "" : ",") + std::string(name);
  }
  engine::RunOptions options;
  if (const auto problem = engine::SetOption(options, "compare", list)) {
    throw std::invalid_argument(problem->text(engine::OptionSpelling::Keyword));
  }
  return options.compare;
}

// The alternative as the engine reads its name (R's "two.sided" among them),
// refused in its words.
Alternative alternativeNamed(SEXP name) {
  engine::RunOptions options;
  const std::string given = cpp11::as_cpp<std::string>(name);
  if (const auto problem = engine::SetOption(options, "alternative", given)) {
    throw std::invalid_argument(problem->text(engine::OptionSpelling::Keyword));
  }
  return options.alternative;
}

// A function pointer as R's table holds it; through void (*)(), which
// stands for any function type.
template <typename Function>
DL_FUNC entry(Function* function) {
  return reinterpret_cast<DL_FUNC>(reinterpret_cast<void (*)()>(function));
}

}  // namespace

}  // namespace waldci::r

using waldci::r::RArgument;
using waldci::r::RowArguments;

extern "C" {

SEXP waldci_interval(SEXP sampleSize, SEXP observedNumber, SEXP level, SEXP rows, SEXP asTyped) {
  BEGIN_CPP11
  const RArgument n(sampleSize), x(observedNumber), levels(level);
  waldci::r::checkLevels(levels, false);
  return waldci::r::IntervalTable(
      {n, x, levels, waldci::r::rowsOf(rows), cpp11::as_cpp<bool>(asTyped)},
      waldci::engine::DefaultWorkers());
  END_CPP11
}

SEXP waldci_result_lines(SEXP sampleSize, SEXP observedNumber, SEXP level, SEXP rows,
                         SEXP asTyped) {
  BEGIN_CPP11
  const RArgument n(sampleSize), x(observedNumber), levels(level);
  waldci::r::checkLevels(levels, false);
  return waldci::r::ResultLineMatrix(
      {n, x, levels, waldci::r::rowsOf(rows), cpp11::as_cpp<bool>(asTyped)},
      waldci::engine::DefaultWorkers());
  END_CPP11
}

SEXP waldci_compare(SEXP sampleSize, SEXP observedNumber, SEXP level, SEXP rows, SEXP methods,
                    SEXP alternative) {
  BEGIN_CPP11
  const std::vector<waldci::CompareMethod> chosen = waldci::r::methodsNamed(methods);
  const RArgument n(sampleSize), x(observedNumber), levels(level);
  waldci::r::checkLevels(levels, true);
  return waldci::r::ComparedBounds({n, x, levels, waldci::r::rowsOf(rows), false}, chosen,
                                   waldci::r::alternativeNamed(alternative),
                                   waldci::engine::DefaultWorkers());
  END_CPP11
}

SEXP waldci_read_batch(SEXP bytes, SEXP options) {
  BEGIN_CPP11
  std::vector<waldci::r::GivenOption> given;
  const cpp11::list named(options);
  const cpp11::strings names(named.names());
  for (R_xlen_t i = 0; i < named.size(); ++i) {
    waldci::r::GivenOption option{std::string(names[i]), std::nullopt};
    if (named[i] != R_NilValue) option.value = cpp11::as_cpp<std::string>(named[i]);
    given.push_back(std::move(option));
  }
  const waldci::engine::RunOptions runOptions = waldci::r::RunOptionsOf(given);
  const std::string_view input(reinterpret_cast<const char*>(RAW(bytes)),
                               static_cast<std::size_t>(Rf_xlength(bytes)));
  return waldci::r::ReadBatch(input, runOptions);
  END_CPP11
}

SEXP waldci_option_names() {
  BEGIN_CPP11
  return waldci::r::OptionArgumentNames();
  END_CPP11
}

SEXP waldci_compare_methods() {
  BEGIN_CPP11
  cpp11::writable::strings names;
  for (const waldci::CompareMethodNames& method : waldci::kCompareMethods) {
    names.push_back(std::string(method.name));
  }
  return names;
  END_CPP11
}

static const R_CallMethodDef kCallEntries[] = {
    {"waldci_interval", waldci::r::entry(&waldci_interval), 5},
    {"waldci_result_lines", waldci::r::entry(&waldci_result_lines), 5},
    {"waldci_compare", waldci::r::entry(&waldci_compare), 6},
    {"waldci_read_batch", waldci::r::entry(&waldci_read_batch), 2},
    {"waldci_option_names", waldci::r::entry(&waldci_option_names), 0},
    {"waldci_compare_methods", waldci::r::entry(&waldci_compare_methods), 0},
    {nullptr, nullptr, 0}};

void R_init_waldci(DllInfo* dll) {
  R_registerRoutines(dll, nullptr, kCallEntries, nullptr, nullptr);
  R_useDynamicSymbols(dll, FALSE);
  R_forceSymbols(dll, TRUE);
}

}  // extern "C"
