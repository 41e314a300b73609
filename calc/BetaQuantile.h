#pragma once

namespace waldci {

// A probability in one tail of a distribution, below one half, and the
// standard normal quantile z with the same probability above it.
struct TailProbability {
  double probability = 0;
  double z = 0;
};

// The quantiles of the beta distribution with shapes a > 0 and b > 0 in
// double precision: the x with I_x(a, b) = p (the lower tail) and the x with
// 1 − I_x(a, b) = p (the upper tail), I the regularised incomplete beta
// function. Where none is found errno is EDOM afterwards, and the value
// means nothing. Call in the program's floating-point mode.
double BetaQuantileBelow(double a, double b, const TailProbability& tail);
double BetaQuantileAbove(double a, double b, const TailProbability& tail);

}  // namespace waldci
