#include "X87Extended.h"

#if defined(WALDCI_HAS_X87_EXTENDED)

#include <cmath>
#include <cstring>

#include "Errors.h"

namespace waldci {

namespace {

// 64-bit precision, round to nearest (ties to even), every exception masked.
constexpr std::uint16_t kControlWord = 0x037F;

// x87 long double keeps the significand in bytes 0 to 7 and the sign and
// exponent in bytes 8 and 9; the bytes after them are padding.
constexpr std::size_t kSignAndExponentOffset = 8;

}  // namespace

X87Extended::ModeGuard::ModeGuard() {
  std::uint16_t found = 0;
  asm volatile("fnstcw %0" : "=m"(found));
  if (found == kControlWord) return;
  // The whole environment, so that the status flags our steps raise cannot
  // trap later under a control word that unmasks them.
  asm volatile("fnstenv %0" : "=m"(environment_));
  asm volatile("fldcw %0" : : "m"(kControlWord));
  restore_ = true;
}

X87Extended::ModeGuard::~ModeGuard() {
  if (restore_) asm volatile("fldenv %0" : : "m"(environment_));
}

X87Extended X87Extended::checked(long double result) {
  // Operands are always finite, so a non-finite result can only be an overflow.
  if (!std::isfinite(result)) throw OverflowError();
  return X87Extended(Native{}, result);
}

X87Extended X87Extended::fromBits(ExtendedBits bits) {
  long double value = 0;
  std::memcpy(&value, &bits.significand, sizeof bits.significand);
  std::memcpy(reinterpret_cast<char*>(&value) + kSignAndExponentOffset, &bits.signAndExponent,
              sizeof bits.signAndExponent);
  return X87Extended(Native{}, value);
}

ExtendedBits X87Extended::bits() const {
  ExtendedBits bits;
  std::memcpy(&bits.significand, &value_, sizeof bits.significand);
  std::memcpy(&bits.signAndExponent,
              reinterpret_cast<const char*>(&value_) + kSignAndExponentOffset,
              sizeof bits.signAndExponent);
  return bits;
}

X87Extended X87Extended::compose(bool negative, std::uint64_t significand, int exponent) {
  if (const std::optional<ExtendedBits> bits =
          ExtendedBits::normal(negative, significand, exponent))
    return fromBits(*bits);
  // Subnormal or beyond the format: let the library round or report it.
  const long double magnitude = std::ldexp(static_cast<long double>(significand), exponent);
  return checked(negative ? -magnitude : magnitude);
}

X87Extended operator+(X87Extended a, X87Extended b) {
  return X87Extended::checked(a.value_ + b.value_);
}

X87Extended operator-(X87Extended a, X87Extended b) {
  return X87Extended::checked(a.value_ - b.value_);
}

X87Extended operator*(X87Extended a, X87Extended b) {
  return X87Extended::checked(a.value_ * b.value_);
}

X87Extended operator/(X87Extended a, X87Extended b) {
  if (b.value_ == 0) {
    if (a.value_ == 0) throw InvalidOperationError();
    throw DivisionByZeroError();
  }
  return X87Extended::checked(a.value_ / b.value_);
}

X87Extended sqrt(X87Extended a) {
  if (a.value_ < 0) throw InvalidOperationError();
  return X87Extended(X87Extended::Native{}, std::sqrt(a.value_));
}

}  // namespace waldci

#endif
