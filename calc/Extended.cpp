#include "Extended.h"

#include <cmath>
#include <cstring>

#include "Errors.h"

namespace waldci {

namespace {

// x87 long double keeps the significand in bytes 0 to 7 and the sign and
// exponent in bytes 8 and 9; the bytes after them are padding.
constexpr std::size_t kSignAndExponentOffset = 8;

long double fromBits(ExtendedBits bits) {
  long double value = 0;
  std::memcpy(&value, &bits.significand, sizeof bits.significand);
  std::memcpy(reinterpret_cast<char*>(&value) + kSignAndExponentOffset, &bits.signAndExponent,
              sizeof bits.signAndExponent);
  return value;
}

}  // namespace

Extended Extended::checked(long double result) {
  // Operands are always finite, so a non-finite result can only be an overflow.
  if (!std::isfinite(result)) throw OverflowError();
  return Extended(Native{}, result);
}

Extended Extended::compose(bool negative, std::uint64_t significand, int exponent) {
  if (const std::optional<ExtendedBits> bits =
          ExtendedBits::normal(negative, significand, exponent))
    return Extended(Native{}, fromBits(*bits));
  // Subnormal or beyond the format: let the library round or report it.
  const long double magnitude = std::ldexp(static_cast<long double>(significand), exponent);
  return checked(negative ? -magnitude : magnitude);
}

ExtendedBits Extended::bits() const {
  ExtendedBits bits;
  std::memcpy(&bits.significand, &value_, sizeof bits.significand);
  std::memcpy(&bits.signAndExponent,
              reinterpret_cast<const char*>(&value_) + kSignAndExponentOffset,
              sizeof bits.signAndExponent);
  return bits;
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
