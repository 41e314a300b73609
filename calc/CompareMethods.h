#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "FloatingPointMode.h"

namespace waldci {

// The intervals statisticians recommend instead of the normal approximation,
// in double precision with exact normal and beta quantiles. Wilson,
// Agresti–Coull, Clopper–Pearson and Jeffreys as statsmodels'
// proportion_confint defines them (wilson, agresti_coull, beta, jeffreys);
// Wilson with continuity correction as R's prop.test(x, n)$conf.int gives it.
enum class CompareMethod : std::uint8_t {
  Wilson,
  WilsonCorrected,
  AgrestiCoull,
  ClopperPearson,
  Jeffreys
};

// How a method is named where users pick it and where its bounds are shown.
struct CompareMethodNames {
  CompareMethod method;
  std::string_view name;          // on a command line or a menu: "wilson-cc"
  std::string_view columnPrefix;  // of the bound columns: "wilson_cc"
  std::string_view alias;         // another name taken for it, or empty
  std::string_view title;         // the interval's name in words, for help texts
  std::string_view definedBy;     // whose definition the bounds follow
};

// Every method, in the order they are listed to users.
inline constexpr std::array<CompareMethodNames, 5> kCompareMethods = {{
    {CompareMethod::Wilson, "wilson", "wilson", "", "Wilson score", "statsmodels"},
    {CompareMethod::WilsonCorrected, "wilson-cc", "wilson_cc", "",
     "Wilson score, continuity-corrected", "R's prop.test"},
    {CompareMethod::AgrestiCoull, "agresti-coull", "agresti_coull", "", "Agresti-Coull",
     "statsmodels"},
    {CompareMethod::ClopperPearson, "clopper-pearson", "clopper_pearson", "beta",
     "Clopper-Pearson, exact", "statsmodels"},
    {CompareMethod::Jeffreys, "jeffreys", "jeffreys", "", "Jeffreys", "statsmodels"},
}};

// The method's entry in kCompareMethods.
const CompareMethodNames& NamesOf(CompareMethod method);

// The method a name means: its name or its alias, also with "_" for "-";
// nothing for another name.
std::optional<CompareMethod> CompareMethodNamed(std::string_view name);

// Which bounds an interval has, as R's binom.test and prop.test and scipy's
// binomtest name them: both (TwoSided, with α/2 in each tail), or one bound
// with all of α in its tail: Less an upper bound (the lower is 0), Greater
// a lower bound (the upper is 1).
enum class Alternative : std::uint8_t { TwoSided, Less, Greater };

// "two-sided", "less", "greater": as options and keywords take them.
std::string_view AlternativeName(Alternative alternative);

// The alternative a name means, also with "_" for "-" (and R's "two.sided");
// nothing for another name.
std::optional<Alternative> AlternativeNamed(std::string_view name);

// Bounds as fractions of one.
struct ProportionInterval {
  double lower = 0;
  double upper = 0;
};

// The interval of a method, or why there is none: the sample size is below
// 1 or above 2^53 (beyond a double's whole numbers), the observed number is
// below 0 or above the sample size, the level is not in (0, 100), or the
// quantile's search failed to converge (which the tables of tests never see).
struct CompareOutcome {
  enum class Kind : std::uint8_t {
    Interval,
    SampleSizeOutOfRange,
    ObservedNumberOutOfRange,
    LevelOutOfRange,
    NoQuantile
  };

  ProportionInterval interval;  // set only for Kind::Interval
  Kind kind = Kind::Interval;

  bool found() const { return kind == Kind::Interval; }
};

// Why there is no interval, in words; empty for an interval.
std::string_view CompareOutcomeText(CompareOutcome::Kind kind);

// The interval of `method` for `observed` cases in a sample of `sampleSize`
// at the confidence level in percent, computed in the program's
// floating-point mode whatever mode the caller runs in. Raises nothing.
// At the edges, where a formula gives a value outside [0, 1] or none, the
// bounds are those of the textbook definitions: Clopper–Pearson and Jeffreys
// have the lower bound 0 when nothing was observed and the upper bound 1
// when everything was; Agresti–Coull is cut to [0, 1]; both Wilson
// intervals reach exactly 0 and 1 there. A one-sided interval is the bound
// of the two-sided one at the level 2 · level − 100 on its side, and the edge
// on the other.
CompareOutcome CompareInterval(CompareMethod method, std::int64_t observed, std::int64_t sampleSize,
                               double levelPercent,
                               Alternative alternative = Alternative::TwoSided);

// The same, for a caller that holds the program's floating-point mode (the
// guard it passes) around many intervals, so that each does not check it.
CompareOutcome CompareInterval(const FloatingPointModeGuard& mode, CompareMethod method,
                               std::int64_t observed, std::int64_t sampleSize, double levelPercent,
                               Alternative alternative = Alternative::TwoSided);

// The bounds in percent, each 100 times its fraction, rounded in the
// program's floating-point mode as the interval was; the second for a
// caller that holds that mode.
ProportionInterval InPercent(const ProportionInterval& fractions);
ProportionInterval InPercent(const FloatingPointModeGuard& mode,
                             const ProportionInterval& fractions);

}  // namespace waldci
