// Checks the core's arithmetic, narrowing and rounding of the shown digits
// against MPFR: 64-bit round-to-nearest-even steps, 40-bit nearest-away
// narrowing, and integer rounding of the percentages.
#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "Calculation.h"
#include "TestSupport.h"

namespace waldci {
namespace {

// Owns one MPFR number. Copying is deleted because two copies of an mpfr_t would share its digits
// and both clear them. MPFR rounds each result to the precision of its target, so the default of
// 64 bits is what makes a step round as the core's arithmetic does.
class Real {
 public:
  explicit Real(mpfr_prec_t precision = 64) { mpfr_init2(value_, precision); }
  ~Real() { mpfr_clear(value_); }
  Real(const Real&) = delete;
  Real& operator=(const Real&) = delete;
  mpfr_ptr get() { return value_; }
  mpfr_srcptr get() const { return value_; }

 private:
  mpfr_t value_;
};

// The six-byte real nearest to the value, ties away from zero.
SixByteReal Narrow(const Real& value) {
  Real rounded(SixByteReal::kSignificandBits);
  // The rounding to six-byte precision happens here, through the 40 bits of the target. MPFR
  // offers ties away from zero as this wrapper around a function.
  mpfr_round_nearest_away(mpfr_set, rounded.get(), value.get());
  if (mpfr_zero_p(rounded.get())) return {};
  mpz_t mantissa;
  mpz_init(mantissa);
  const long exponent = mpfr_get_z_2exp(mantissa, rounded.get());  // value = mantissa × 2^exponent
  const bool negative = mpz_sgn(mantissa) < 0;
  mpz_abs(mantissa, mantissa);
  const std::uint64_t significand = mpz_get_ui(mantissa);  // 40 bits, top bit set
  mpz_clear(mantissa);
  // For the value 1 the mantissa is 2^39 and the exponent -39, so biased is -39 + 39 + 129 = 129,
  // the byte 0x81. The cast to eight bits does not check the range, so callers must pass values a
  // six-byte real can hold.
  const long biased = exponent + SixByteReal::kFractionBits + SixByteReal::kExponentBias;
  return SixByteReal::pack(negative, static_cast<std::uint8_t>(biased),
                           significand & SixByteReal::kFractionMask);
}

void Widen(Real& target, const SixByteReal& value) {
  // significand() sets the hidden bit even when the exponent byte is 0, so without this branch
  // zero would widen to 2^-129.
  if (value.isZero()) {
    mpfr_set_zero(target.get(), 1);
    return;
  }
  mpfr_set_ui_2exp(target.get(), value.significand(),
                   value.exponent() - SixByteReal::kExponentBias - SixByteReal::kFractionBits,
                   MPFR_RNDN);
  if (value.sign()) mpfr_neg(target.get(), target.get(), MPFR_RNDN);
}

void FromCore(Real& target, Extended value) {
  const Extended::Parts parts = value.decompose();
  mpfr_set_ui_2exp(target.get(), parts.significand, parts.exponent, MPFR_RNDN);
  if (parts.negative) mpfr_neg(target.get(), target.get(), MPFR_RNDN);
}

// 100 × value with two decimals, half away from zero, blanks in front to the width.
std::string Percent(const SixByteReal& value, int width) {
  Real scaled(200);
  Widen(scaled, value);
  mpfr_mul_ui(scaled.get(), scaled.get(), 10000, MPFR_RNDN);  // exact at 200 bits
  mpfr_round(scaled.get(), scaled.get());
  // The value must not be negative, since the result is unsigned. Lower bounds meet this because x
  // is at least 14: even at 99 the bound is at least about (14 - 2.576·√14) / n, or 4.36 / n.
  const unsigned long hundredths = mpfr_get_ui(scaled.get(), MPFR_RNDN);
  char text[32];
  // The point and two decimals take three places of the width: 0.28125 gives 2812.5, rounds to
  // 2813 and prints as "  28.13" at width 7.
  std::snprintf(text, sizeof text, "%*lu.%02lu", width - 3, hundredths / 100, hundredths % 100);
  return text;
}

struct Reference {
  SixByteReal proportion, lower, upper, reliability;
};

// The six-byte real nearest to a decimal constant.
SixByteReal NearestTo(const char* decimal) {
  Real value(256);
  mpfr_set_str(value.get(), decimal, 10, MPFR_RNDN);
  return Narrow(value);
}

// Repeats the core's steps in their order, since each one rounds and another order could change
// the last bit. For 200, 56 and 1.96: p = 0.28, p(1-p)/n = 0.001008, its root 0.031749, h =
// 0.062228, bounds 0.2178 and 0.3422.
Reference Compute(std::int64_t n, std::int64_t x, const SixByteReal& z) {
  Real N, X, Z, P, d, v, q, s, h, sum;
  mpfr_set_si(N.get(), static_cast<long>(n), MPFR_RNDN);
  mpfr_set_si(X.get(), static_cast<long>(x), MPFR_RNDN);
  Widen(Z, z);

  Reference r;
  mpfr_div(q.get(), X.get(), N.get(), MPFR_RNDN);
  r.proportion = Narrow(q);
  // The later steps use the proportion as stored in 40 bits, not the 64-bit quotient. By contrast
  // h enters both bounds unnarrowed and is cut to 40 bits only for the reliability.
  Widen(P, r.proportion);
  mpfr_ui_sub(d.get(), 1, P.get(), MPFR_RNDN);
  mpfr_mul(v.get(), P.get(), d.get(), MPFR_RNDN);
  mpfr_div(q.get(), v.get(), N.get(), MPFR_RNDN);
  mpfr_sqrt(s.get(), q.get(), MPFR_RNDN);
  mpfr_mul(h.get(), Z.get(), s.get(), MPFR_RNDN);
  mpfr_sub(sum.get(), P.get(), h.get(), MPFR_RNDN);
  r.lower = Narrow(sum);
  mpfr_add(sum.get(), P.get(), h.get(), MPFR_RNDN);
  r.upper = Narrow(sum);
  r.reliability = Narrow(h);
  return r;
}

TEST(ReferenceComparison, RandomEntriesOverTheWholeRangeMatchBitForBit) {
  const struct {
    std::int32_t level;
    SixByteReal z;
  } levels[] = {{90, NearestTo("1.645")}, {95, NearestTo("1.96")}, {99, NearestTo("2.576")}};

  std::mt19937_64 random(20261217);
  // Drawing the logarithm spreads the sizes evenly over the magnitudes; a plain uniform draw would
  // put about 95 in 100 of them above 10^8.
  std::uniform_real_distribution<double> logSize(std::log(24.0), std::log(2147483647.0));
  for (int i = 0; i < 100000; ++i) {
    const auto n = std::min<std::int64_t>(
        2147483647, std::max<std::int64_t>(24, std::llround(std::exp(logSize(random)))));
    // Gives x from 14 to n inclusive: for n = 24 the remainder runs from 0 to 10.
    const std::int64_t x =
        14 + static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(n - 13));
    const auto& level = levels[random() % 3];

    IntervalState state;
    state.ConfidenceLevel = level.level;
    const IntervalOutcome outcome = CalculateTyped(state, std::to_string(n), std::to_string(x));
    ASSERT_TRUE(outcome.computed()) << n << " " << x;
    const Reference expected = Compute(n, x, level.z);
    SCOPED_TRACE(std::to_string(n) + " " + std::to_string(x) + " at " +
                 std::to_string(level.level));
    ASSERT_EQ(state.ZValue, level.z);
    ASSERT_EQ(state.SampleProportion, expected.proportion);
    ASSERT_EQ(state.LowerBound, expected.lower);
    ASSERT_EQ(state.UpperBound, expected.upper);
    ASSERT_EQ(outcome.reliability, expected.reliability);

    const ResultLines lines = BuildResultLines(state);
    ASSERT_EQ(lines[1], "Confidence interval is: (" + Percent(expected.lower, 7) + "%  ;  " +
                            Percent(expected.upper, 7) + "% )");
    ASSERT_EQ(lines[2], "The reliability is " + Percent(expected.reliability, 6) + "%");
    ASSERT_EQ(lines[3], "Sample proportion is " + Percent(expected.proportion, 7) + "%");
  }
}

TEST(ReferenceComparison, NarrowingOfRandomExtendedValues) {
  std::mt19937_64 random(1332);
  Real value;
  for (int i = 0; i < 100000; ++i) {
    // Random significands, every fourth one exactly halfway between two six-byte
    // reals: the first of the bits cut off set, the others clear.
    std::uint64_t significand = random() | (std::uint64_t{1} << 63);
    constexpr int kCutBits = 64 - SixByteReal::kSignificandBits;
    // Ties are where rounding away from zero and rounding to even can differ. Random bits would
    // form one only once in 2^24 draws, too rarely for this loop.
    if (i % 4 == 0) {
      significand = (significand >> kCutBits << kCutBits) | (std::uint64_t{1} << (kCutBits - 1));
    }
    // Exponents from -180 to 59 put the values between 2^-117 and 2^123, so the biased exponent
    // stays between 12 and 252 and Narrow's cast loses nothing.
    const int exponent = static_cast<int>(random() % 240) - 180;
    const Extended core = Extended::compose(random() & 1, significand, exponent);
    FromCore(value, core);
    ASSERT_EQ(NarrowToSixByteReal(core), Narrow(value)) << ExactDecimal(core);
  }
}

}  // namespace
}  // namespace waldci
