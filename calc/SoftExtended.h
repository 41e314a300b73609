#pragma once

#include <bit>
#include <compare>
#include <cstdint>

#include "ExtendedBits.h"
#include "UInt128.h"

namespace waldci {

// The 80-bit extended arithmetic in portable C++: the same values, the same
// roundings and the same errors as the x87 unit with 64-bit precision, round
// to nearest (ties to even) and every exception masked, on any processor.
// Results too small for a normal value are rounded once onto the subnormal
// grid (multiples of 2^-16445), as the x87 unit does. The value is always
// finite: operations without a finite result raise InvalidOperationError,
// DivisionByZeroError or OverflowError.
class SoftExtended {
 public:
  using Parts = ExtendedParts;
  // This arithmetic depends on no processor state: nothing to set.
  struct ModeGuard {
    ModeGuard() {}  // user-provided, so that an unused guard raises no warning
  };

  constexpr SoftExtended() = default;
  // Exact for every 64-bit integer.
  constexpr explicit SoftExtended(std::int64_t integer) {
    if (integer == 0) return;
    negative_ = integer < 0;
    const std::uint64_t magnitude = negative_
                                        ? std::uint64_t{0} - static_cast<std::uint64_t>(integer)
                                        : static_cast<std::uint64_t>(integer);
    const int shift = std::countl_zero(magnitude);
    significand_ = magnitude << shift;
    exponent_ = -shift;
  }

  // ±significand × 2^exponent, exact where the result is a normal number,
  // rounded onto the subnormal grid below; raises OverflowError beyond the format.
  static SoftExtended compose(bool negative, std::uint64_t significand, int exponent);
  // The exact parts of this value; zero gives a zero significand.
  Parts decompose() const;
  // The stored fields of the 80-bit format, and the value they hold. fromBits
  // takes finite values in their one canonical form (leading bit set exactly
  // when the biased exponent is not zero) and raises std::invalid_argument
  // for anything else.
  ExtendedBits bits() const;
  static SoftExtended fromBits(ExtendedBits bits);

  friend SoftExtended operator+(SoftExtended a, SoftExtended b);
  friend SoftExtended operator-(SoftExtended a, SoftExtended b);
  friend SoftExtended operator*(SoftExtended a, SoftExtended b);
  // Raises DivisionByZeroError for x / 0 and InvalidOperationError for 0 / 0.
  friend SoftExtended operator/(SoftExtended a, SoftExtended b);
  // Raises InvalidOperationError for a negative argument; √(−0) is −0.
  friend SoftExtended sqrt(SoftExtended a);

  friend bool operator==(SoftExtended a, SoftExtended b);
  friend std::partial_ordering operator<=>(SoftExtended a, SoftExtended b);

 private:
  // value = ±significand × 2^exponent with the significand's top bit set,
  // or a zero significand for ±0. Subnormal values are held normalised too.
  constexpr SoftExtended(bool negative, std::uint64_t significand, int exponent)
      : negative_(negative), significand_(significand), exponent_(exponent) {}
  static constexpr SoftExtended zero(bool negative) { return {negative, 0, 0}; }
  bool isZero() const { return significand_ == 0; }
  SoftExtended negated() const { return {!negative_, significand_, exponent_}; }
  // The value (magnitude + δ) × 2^exponent rounded to 64 significant bits, or
  // onto the subnormal grid, to nearest, ties to even; 0 < δ < 1 when inexact
  // is set, δ = 0 otherwise. An inexact magnitude needs at least 65 bits.
  // Raises OverflowError when the result lies beyond the format.
  static SoftExtended rounded(bool negative, UInt128 magnitude, bool inexact, int exponent);
  static bool magnitudeBelow(SoftExtended a, SoftExtended b) {
    return a.exponent_ != b.exponent_ ? a.exponent_ < b.exponent_ : a.significand_ < b.significand_;
  }

  bool negative_ = false;
  std::uint64_t significand_ = 0;
  int exponent_ = 0;
};

}  // namespace waldci
