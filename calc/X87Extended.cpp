#include "X87Extended.h"

#if defined(WALDCI_HAS_X87_EXTENDED)

#include <bit>
#include <cmath>
#include <cstring>

#include "Errors.h"

namespace waldci {

namespace format = extended_format;

namespace {

// 64-bit precision, round to nearest (ties to even), every exception masked.
constexpr std::uint16_t kControlWord = 0x037F;

}  // namespace

X87Extended::ModeGuard::ModeGuard() {
  std::uint16_t found = 0;
  asm volatile("fnstcw %0" : "=m"(found));
  if (found == kControlWord) return;
  // The whole environment, so that the status flags our steps raise do not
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

format::Encoding X87Extended::encoding() const {
  format::Encoding bits;
  std::memcpy(&bits.significand, &value_, sizeof bits.significand);
  std::memcpy(&bits.signAndExponent, reinterpret_cast<const char*>(&value_) + 8,
              sizeof bits.signAndExponent);
  return bits;
}

X87Extended X87Extended::fromEncoding(format::Encoding bits) {
  long double value = 0;
  std::memcpy(&value, &bits.significand, sizeof bits.significand);
  std::memcpy(reinterpret_cast<char*>(&value) + 8, &bits.signAndExponent,
              sizeof bits.signAndExponent);
  return X87Extended(Native{}, value);
}

X87Extended X87Extended::compose(bool negative, std::uint64_t significand, int exponent) {
  if (significand == 0) return X87Extended();
  const int shift = std::countl_zero(significand);
  const int biased = exponent - shift + 63 + format::kExponentBias;
  if (biased < 1 || biased > format::kMaxBiasedExponent) {
    // Subnormal or beyond the format: let the library round or report it.
    const long double magnitude = std::ldexp(static_cast<long double>(significand), exponent);
    return checked(negative ? -magnitude : magnitude);
  }
  const auto sign = static_cast<std::uint16_t>(negative ? format::kSignBit : 0);
  return fromEncoding({static_cast<std::uint16_t>(sign | biased), significand << shift});
}

X87Extended::Parts X87Extended::decompose() const {
  const format::Encoding bits = encoding();
  if (bits.significand == 0) return {};
  // A subnormal has the exponent of the smallest normal and no leading bit.
  const int biased = bits.biasedExponent();
  const int shift = std::countl_zero(bits.significand);
  const int exponent = (biased == 0 ? 1 : biased) - format::kExponentBias - 63 - shift;
  return {bits.negative(), bits.significand << shift, exponent};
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
