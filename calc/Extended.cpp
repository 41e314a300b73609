#include "Extended.h"

#include <cmath>

#include "Errors.h"

namespace waldci {

Extended Extended::checked(long double result) {
  // Operands are always finite, so a non-finite result can only be an overflow.
  if (!std::isfinite(result)) throw OverflowError();
  return Extended(Native{}, result);
}

Extended Extended::compose(bool negative, std::uint64_t significand, int exponent) {
  const long double magnitude = std::ldexp(static_cast<long double>(significand), exponent);
  return checked(negative ? -magnitude : magnitude);
}

Extended::Parts Extended::decompose() const {
  if (value_ == 0) return {};
  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(value_), &exponent);  // in [0.5, 1)
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  return {value_ < 0, significand, exponent - 64};
}

Extended operator+(Extended a, Extended b) {
  return Extended::checked(a.value_ + b.value_);
}

Extended operator-(Extended a, Extended b) {
  return Extended::checked(a.value_ - b.value_);
}

Extended operator*(Extended a, Extended b) {
  return Extended::checked(a.value_ * b.value_);
}

Extended operator/(Extended a, Extended b) {
  if (b.value_ == 0) {
    if (a.value_ == 0) throw InvalidOperationError();
    throw DivisionByZeroError();
  }
  return Extended::checked(a.value_ / b.value_);
}

Extended sqrt(Extended a) {
  if (a.value_ < 0) throw InvalidOperationError();
  return Extended(Extended::Native{}, std::sqrt(a.value_));
}

}  // namespace waldci
