#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace waldci::batch {

// The intervals statisticians recommend instead of the normal approximation,
// named and defined as statsmodels' proportion_confint names and defines them
// (wilson, agresti_coull, beta, jeffreys), in double precision with exact
// normal and beta quantiles.
enum class CompareMethod { Wilson, AgrestiCoull, ClopperPearson, Jeffreys };

// Bounds as fractions of one.
struct ProportionInterval {
  double lower = 0;
  double upper = 0;
};

// The interval of `method` for `observed` cases in a sample of `sampleSize`
// at the confidence level in percent. Precondition: 0 ≤ observed ≤
// sampleSize, 1 ≤ sampleSize, level in (0, 100).
// At the edges, where a formula gives a value outside [0, 1] or none, the
// bounds are those of the textbook definitions: Clopper–Pearson and Jeffreys
// have the lower bound 0 when nothing was observed and the upper bound 1
// when everything was; Agresti–Coull is cut to [0, 1]; Wilson's bounds are
// exactly 0 and 1 there, as its formula gives without rounding.
ProportionInterval CompareInterval(CompareMethod method, std::int64_t observed,
                                   std::int64_t sampleSize, std::int32_t level);

// The method a name on the command line means: wilson, agresti-coull,
// clopper-pearson or jeffreys (also with "_" for "-", and statsmodels'
// "beta" for clopper-pearson); nothing for another name.
std::optional<CompareMethod> CompareMethodNamed(std::string_view name);

// The start of the method's column names: wilson, agresti_coull,
// clopper_pearson, jeffreys.
std::string_view CompareColumnPrefix(CompareMethod method);

}  // namespace waldci::batch
