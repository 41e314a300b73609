#include "Extended.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "Errors.h"

namespace waldci {

Extended Extended::checked(long double result) {
  // Operands are always finite, so a non-finite result can only be an overflow.
  if (!std::isfinite(result)) throw OverflowError();
  return Extended(Native{}, result);
}

namespace {

// The x87 extended layout: a 64-bit significand with an explicit leading bit,
// then 15 exponent bits biased by 16383 and the sign.
constexpr int kExponentBias = 16383;
constexpr int kMaxBiasedExponent = 0x7FFE;

}  // namespace

Extended Extended::compose(bool negative, std::uint64_t significand, int exponent) {
  if (significand == 0) return Extended();
  const int shift = std::countl_zero(significand);
  const int biased = exponent - shift + 63 + kExponentBias;
  if (biased < 1 || biased > kMaxBiasedExponent) {
    // Subnormal or beyond the format: let the library round or report it.
    const long double magnitude = std::ldexp(static_cast<long double>(significand), exponent);
    return checked(negative ? -magnitude : magnitude);
  }
  const std::uint64_t normalised = significand << shift;
  const auto signAndExponent = static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased);
  long double value = 0;
  std::memcpy(&value, &normalised, sizeof normalised);
  std::memcpy(reinterpret_cast<char*>(&value) + 8, &signAndExponent, sizeof signAndExponent);
  return Extended(Native{}, value);
}

Extended::Parts Extended::decompose() const {
  std::uint64_t significand = 0;
  std::uint16_t signAndExponent = 0;
  std::memcpy(&significand, &value_, sizeof significand);
  std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&value_) + 8, sizeof signAndExponent);
  if (significand == 0) return {};
  const int biased = signAndExponent & 0x7FFF;
  // A subnormal has the exponent of the smallest normal and no leading bit.
  const int shift = std::countl_zero(significand);
  const int exponent = (biased == 0 ? 1 : biased) - kExponentBias - 63 - shift;
  return {(signAndExponent & 0x8000) != 0, significand << shift, exponent};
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
