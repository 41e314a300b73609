#pragma once

#include <bit>
#include <cstdint>
#include <optional>

#include "BitCast.h"
#include "ExtendedBits.h"

namespace waldci {

// The fields of an IEEE 754 double: 52 fraction bits below an 11-bit exponent
// biased by 1023, and the sign bit. A normal number is
// (−1)^sign × (2^52 + fraction) × 2^(exponent − 1023 − 52); exponent 0 holds
// zero and the subnormals (scaled as exponent 1), and 0x7FF the infinities and
// NaNs. Read from the bits, so that no floating-point mode changes a value.
struct DoubleBits {
  static constexpr int kFractionBits = 52;
  static constexpr int kExponentBias = 1023;
  static constexpr int kMaxExponentField = 0x7FF;
  static constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;
  // The powers of two of the leading bits of the normal numbers.
  static constexpr int kMinNormalPower = 1 - kExponentBias;
  static constexpr int kMaxNormalPower = kMaxExponentField - 1 - kExponentBias;

  std::uint64_t bits = 0;

  static constexpr DoubleBits of(double value) { return {BitCast<std::uint64_t>(value)}; }
  static constexpr DoubleBits pack(bool negative, int biasedExponent, std::uint64_t fraction) {
    return {std::uint64_t{negative} << 63 |
            static_cast<std::uint64_t>(biasedExponent & kMaxExponentField) << kFractionBits |
            (fraction & kFractionMask)};
  }

  constexpr double value() const { return BitCast<double>(bits); }
  constexpr bool sign() const { return (bits >> 63) != 0; }
  constexpr int exponent() const {
    return static_cast<int>(bits >> kFractionBits) & kMaxExponentField;
  }
  constexpr std::uint64_t fraction() const { return bits & kFractionMask; }
  constexpr bool isZero() const { return (bits << 1) == 0; }
  constexpr bool isFinite() const { return exponent() != kMaxExponentField; }

  // The exact parts of a finite value, subnormals normalised: the
  // significand's top bit set, as ExtendedParts keep it.
  constexpr ExtendedParts parts() const {
    if (isZero()) return {};
    const std::uint64_t significand =
        exponent() == 0 ? fraction() : (std::uint64_t{1} << kFractionBits) | fraction();
    const int shift = std::countl_zero(significand);
    const int biased = exponent() == 0 ? 1 : exponent();
    return {sign(), significand << shift, biased - kExponentBias - kFractionBits - shift};
  }

  // The bits of ±significand × 2^exponent when a double holds it exactly as
  // zero or a normal number; nothing otherwise.
  static constexpr std::optional<DoubleBits> exact(bool negative, std::uint64_t significand,
                                                   int exponent) {
    if (significand == 0) return DoubleBits::pack(negative, 0, 0);
    const int shift = std::countl_zero(significand);
    const std::uint64_t normalised = significand << shift;
    constexpr std::uint64_t kBelowDouble = (std::uint64_t{1} << (63 - kFractionBits)) - 1;
    const int top = exponent + 63 - shift;  // value = ±1.xxx × 2^top
    if ((normalised & kBelowDouble) != 0 || top < kMinNormalPower || top > kMaxNormalPower) {
      return std::nullopt;
    }
    return pack(negative, top + kExponentBias, (normalised << 1) >> (64 - kFractionBits));
  }

  friend constexpr bool operator==(const DoubleBits&, const DoubleBits&) = default;
};

}  // namespace waldci
