#include "BetaQuantile.h"

#include <algorithm>
#include <boost/math/special_functions/beta.hpp>
#include <cmath>
#include <limits>

#include "BoostPolicy.h"

namespace waldci {

namespace {

// Below this shape the start below is too rough to be worth it: Boost's own
// inversion serves.
constexpr double kSmallestShape = 10;
// Below this |η| the series from η to x is close enough without a Newton
// step: a second evaluation of the incomplete beta is then needed about once
// in 200 searches, and the step saves two logarithms in the others.
constexpr double kSeriesEta = 0.05;
// Evaluations of the incomplete beta before the search is left to Boost's
// own: the start is good enough for one almost always, and for two nearly
// everywhere else.
constexpr int kMostEvaluations = 4;
// A step is the last when the first term it leaves out is below this part of
// the quantile: well under half a unit in the last place of a double.
constexpr double kNeglected = 0x1p-58;

constexpr double kNotFound = std::numeric_limits<double>::quiet_NaN();

// Where the search starts for I_x(a, b) = Φ(−zeta) (a quantile below the
// middle for zeta > 0, above it for zeta < 0): Temme's
// asymptotic inversion for large a + b ("Asymptotic inversion of the
// incomplete beta function", J. Comput. Appl. Math. 41 (1992) 145-157,
// section 3), as Boost's inversion uses it, but from the normal quantile
// already known and with at most one Newton step from η to x. With
// a = r·sin²θ and b = r·cos²θ, η solves
//   sin²θ·ln(x / sin²θ) + cos²θ·ln((1 − x) / cos²θ) = −η²/2,
// and η = η₀ + ε₁/r + ε₂/r² + ε₃/r³ with η₀ = −zeta/√r, in either tail. Good
// to about 1e-5 of the spread for shapes from 10 on, and better as they grow.
double temmeStart(double a, double b, double zeta) {
  const double r = a + b;
  const double s2 = a / r;  // sin²θ
  const double c2 = b / r;  // cos²θ
  const double sc = std::sqrt(s2 * c2);
  const double u = 1 / sc;
  const double u2 = u * u;
  const double u3 = u2 * u;
  const double u4 = u2 * u2;
  const double u5 = u4 * u;
  const double u6 = u3 * u3;
  const double u7 = u6 * u;
  const double q = s2;  // the coefficients are polynomials in sin²θ
  const double eta0 = -zeta / std::sqrt(r);

  const double e10 = (2 * q - 1) * u * (1.0 / 3);
  const double e11 = -(-1 + q * (-5 + q * 5)) * u2 * (1.0 / 36);
  const double e12 = (1 + q * (21 + q * (-69 + q * 46))) * u3 * (1.0 / 1620);
  const double e13 = -(7 + q * (-2 + q * (33 + q * (-62 + q * 31)))) * u4 * (1.0 / 6480);
  const double e14 =
      (25 + q * (-52 + q * (-17 + q * (88 + q * (-115 + q * 46))))) * u5 * (1.0 / 90720);
  const double e1 = e10 + eta0 * (e11 + eta0 * (e12 + eta0 * (e13 + eta0 * e14)));

  const double e20 = -(7 + q * (12 + q * (-78 + q * 52))) * u3 * (1.0 / 405);
  const double e21 = (-7 + q * (2 + q * (183 + q * (-370 + q * 185)))) * u4 * (1.0 / 2592);
  const double e22 = -(-533 + q * (776 + q * (-1835 + q * (10240 + q * (-13525 + q * 5410))))) *
                     u5 * (1.0 / 204120);
  const double e23 =
      -(-1579 + q * (3747 + q * (-3372 + q * (-15821 + q * (45588 + q * (-45213 + q * 15071)))))) *
      u6 * (1.0 / 2099520);
  const double e2 = e20 + eta0 * (e21 + eta0 * (e22 + eta0 * e23));

  const double e30 =
      (449 + q * (-1259 + q * (-769 + q * (6686 + q * (-9260 + q * 3704))))) * u5 * (1.0 / 102060);
  const double e31 =
      -(63149 + q * (-151557 +
                     q * (140052 + q * (-727469 + q * (2239932 + q * (-2251437 + q * 750479)))))) *
      u6 * (1.0 / 20995200);
  const double e32 =
      (29233 +
       q * (-78755 +
            q * (105222 +
                 q * (146879 + q * (-1602610 + q * (3195183 + q * (-2554139 + q * 729754))))))) *
      u7 * (1.0 / 36741600);
  const double e3 = e30 + eta0 * (e31 + eta0 * e32);

  const double inverseR = 1 / r;
  const double eta = eta0 + inverseR * (e1 + inverseR * (e2 + inverseR * e3));

  // x from η: first its series about the mean sin²θ, then, unless η is
  // small, one Newton step on the equation, with
  // ln((1 − x) / cos²θ) = ln(1 + (sin²θ − x) / cos²θ).
  const double x2 = (1 - 2 * q) * (1.0 / 3);
  const double x3 = (1 + q * (-13 + q * 13)) * u * (1.0 / 36);
  const double x4 = (1 + q * (21 + q * (-69 + q * 46))) * u2 * (1.0 / 270);
  double x = s2 + eta * (sc + eta * (x2 + eta * (x3 + eta * x4)));
  if (!(x > 0 && x < 1)) x = s2 / 2;
  if (std::fabs(eta) < kSeriesEta) return x;
  const double residual = s2 * std::log(x / s2) + c2 * std::log1p((s2 - x) / c2) + eta * eta / 2;
  const double slope = s2 / x - c2 / (1 - x);
  const double stepped = x - residual / slope;
  return stepped > 0 && stepped < 1 ? stepped : x;
}

// The step from x to the root of I(x + step) = I(x) + t·I'(x), for the
// incomplete beta I of shapes a and b: the inverse of its Taylor series to
// the fifth power of t, with every derivative from the density's own,
//   (ln I')' = (a − 1)/x − (b − 1)/(1 − x),
// and the size of the first term left out.
struct SeriesStep {
  double step;
  double leftOut;
};

SeriesStep inverseSeriesStep(double a, double b, double x, double t) {
  const double ix = 1 / x;
  const double iy = 1 / (1 - x);
  const double ax = (a - 1) * ix;
  const double by = (b - 1) * iy;
  const double ix2 = ix * ix;
  const double iy2 = iy * iy;
  // The derivatives of ln I' = (a − 1)·ln x + (b − 1)·ln(1 − x) + constant.
  const double g1 = ax - by;
  const double g2 = -(ax * ix + by * iy);
  const double g3 = 2 * (ax * ix2 - by * iy2);
  const double g4 = -6 * (ax * ix2 * ix + by * iy2 * iy);
  const double g5 = 24 * (ax * ix2 * ix2 - by * iy2 * iy2);
  // I(x + h) − I(x) = I'(x)·(h + a2·h² + a3·h³ + ...), a_k = I^(k)(x) / (k!·I'(x)).
  const double g11 = g1 * g1;
  const double a2 = g1 / 2;
  const double a3 = (g2 + g11) / 6;
  const double a4 = (g3 + 3 * g1 * g2 + g11 * g1) / 24;
  const double a5 = (g4 + 4 * g1 * g3 + 3 * g2 * g2 + 6 * g11 * g2 + g11 * g11) / 120;
  const double a6 = (g5 + 5 * g1 * g4 + 10 * g2 * g3 + 10 * g11 * g3 + 15 * g1 * g2 * g2 +
                     10 * g11 * g1 * g2 + g11 * g11 * g1) /
                    720;
  // The reverted series h = t + b2·t² + ... + b6·t⁶.
  const double a22 = a2 * a2;
  const double b2 = -a2;
  const double b3 = 2 * a22 - a3;
  const double b4 = -5 * a22 * a2 + 5 * a2 * a3 - a4;
  const double b5 = 14 * a22 * a22 - 21 * a22 * a3 + 6 * a2 * a4 + 3 * a3 * a3 - a5;
  const double b6 = -42 * a22 * a22 * a2 + 84 * a22 * a2 * a3 - 28 * a2 * a3 * a3 - 28 * a22 * a4 +
                    7 * a2 * a5 + 7 * a3 * a4 - a6;
  const double t2 = t * t;
  return {t * (1 + t * (b2 + t * (b3 + t * (b4 + t * b5)))), std::fabs(b6 * t2 * t2 * t2)};
}

enum class Tail { Lower, Upper };

// The nearest point whose 1 − x a double holds exactly: Boost's evaluation
// works with 1 − x too, and a rounded 1 − x raised to a large power b would
// cost the result up to b·2^-54 of its value. Below 1/2 that is a multiple
// of 2^-53 (at most 2^-54 away, which the step from it corrects); from 1/2
// on every x has it.
double withExactComplement(double x) {
  if (x >= 0.5) return x;
  const double onGrid = std::nearbyint(x * 0x1p53) * 0x1p-53;
  return onGrid > 0 ? onGrid : x;
}

// The x with I_x(a, b) = p in the lower tail, or with 1 − I_x(a, b) = p in
// the upper one, p below 1/2, from `x` on: Boost's evaluation of that tail
// and the density, and the step above, kept inside the bracket the
// evaluations find; NaN when that does not end in a few evaluations.
double searchFrom(double x, double a, double b, double p, Tail tail) {
  const bool upper = tail == Tail::Upper;
  double low = 0;
  double high = 1;
  for (int evaluation = 0; evaluation < kMostEvaluations; ++evaluation) {
    x = withExactComplement(x);
    if (!(x > low && x < high)) return kNotFound;
    // The same evaluation Boost's own inversion makes: the tail and the
    // density in one pass.
    double density = 0;
    const double inTail =
        boost::math::detail::ibeta_imp(a, b, x, DoublePolicy(), upper, true, &density);
    if (!(density > 0) || !std::isfinite(inTail)) return kNotFound;
    // The lower tail grows with x, the upper one shrinks.
    const double gap = upper ? inTail - p : p - inTail;
    (gap > 0 ? low : high) = x;
    const SeriesStep next = inverseSeriesStep(a, b, x, gap / density);
    x += next.step;
    if (next.leftOut < kNeglected * x) return x > low && x < high ? x : kNotFound;
  }
  return kNotFound;
}

// The same from Temme's start, for the shapes in the order a ≤ b: a
// quantile and its mirror image (the shapes swapped, the other tail) take
// the same search, and every quantile below 1/2 is searched as itself and
// keeps every digit (one above 1/2 as 1 − y is exact to its last place).
double search(double a, double b, const TailProbability& tail, Tail side) {
  if (a > b || (a == b && side == Tail::Upper)) {
    return 1 - search(b, a, tail, side == Tail::Upper ? Tail::Lower : Tail::Upper);
  }
  const double zeta = side == Tail::Upper ? -tail.z : tail.z;
  return searchFrom(temmeStart(a, b, zeta), a, b, tail.probability, side);
}

bool searchable(double a, double b, const TailProbability& tail) {
  return std::min(a, b) >= kSmallestShape && tail.probability > 0 && tail.probability < 0.5;
}

}  // namespace

double BetaQuantileBelow(double a, double b, const TailProbability& tail) {
  if (searchable(a, b, tail)) {
    const double x = search(a, b, tail, Tail::Lower);
    if (!std::isnan(x)) return x;
  }
  return boost::math::ibeta_inv(a, b, tail.probability, DoublePolicy());
}

double BetaQuantileAbove(double a, double b, const TailProbability& tail) {
  if (searchable(a, b, tail)) {
    const double x = search(a, b, tail, Tail::Upper);
    if (!std::isnan(x)) return x;
  }
  return boost::math::ibetac_inv(a, b, tail.probability, DoublePolicy());
}

}  // namespace waldci
