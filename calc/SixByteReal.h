#pragma once

#include <array>
#include <cstdint>

#include "Extended.h"

namespace waldci {

// A six-byte binary real: byte 0 is the exponent biased by 129 (0 means zero),
// bytes 1 to 5 hold the 39-bit fraction, least significant byte first, and the
// top bit of byte 5 is the sign. 40 significant bits with the leading 1 implied:
// value = (−1)^sign × 2^(exponent − 129) × (1 + fraction / 2^39).
struct SixByteReal {
  static constexpr int kExponentBias = 129;
  static constexpr int kFractionBits = 39;
  static constexpr int kSignificandBits = kFractionBits + 1;
  static constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;
  // The leading 1 of the significand, which is not stored.
  static constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << kFractionBits;
  static constexpr std::uint8_t kSignBit = 0x80;  // in byte 5

  std::array<std::uint8_t, 6> bytes{};

  // Builds the bytes from the sign, the biased exponent and the 39-bit fraction.
  static constexpr SixByteReal pack(bool negative, std::uint8_t exponent, std::uint64_t fraction) {
    SixByteReal r;
    r.bytes[0] = exponent;
    for (int i = 1; i <= 5; ++i) r.bytes[i] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
    r.bytes[5] = static_cast<std::uint8_t>((r.bytes[5] & ~kSignBit) | (negative ? kSignBit : 0));
    return r;
  }

  constexpr std::uint8_t exponent() const { return bytes[0]; }
  constexpr bool sign() const { return (bytes[5] & kSignBit) != 0; }
  constexpr std::uint64_t fraction() const {
    std::uint64_t f = bytes[5] & ~kSignBit;
    for (int i = 4; i >= 1; --i) f = (f << 8) | bytes[i];
    return f;
  }
  // The 40 significant bits, the leading 1 included; meaningless for zero.
  constexpr std::uint64_t significand() const { return kHiddenBit | fraction(); }
  constexpr bool isZero() const { return exponent() == 0; }

  friend constexpr bool operator==(const SixByteReal&, const SixByteReal&) = default;
};

// Exact: the 40 significant bits and the exponent carry over; E = 0 gives +0.
Extended WidenSixByteReal(SixByteReal value);

// Keeps the 40 most significant bits, adding one when the first bit cut off is
// set (nearest, ties away from zero). Magnitudes below 2^-128 after rounding
// give zero; magnitudes of 2^127 and above raise OverflowError.
SixByteReal NarrowToSixByteReal(Extended value);

}  // namespace waldci
