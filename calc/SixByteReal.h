#pragma once

#include <array>
#include <cstdint>

#include "Extended.h"

namespace waldci {

// A six-byte binary real: byte 0 is the exponent biased by 129 (0 means zero),
// bytes 1 to 5 hold the 39-bit fraction, least significant byte first, and the
// top bit of byte 5 is the sign. 40 significant bits with the leading 1 implied.
struct SixByteReal {
  static constexpr int kExponentBias = 129;
  static constexpr int kFractionBits = 39;
  static constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;

  std::array<std::uint8_t, 6> bytes{};

  // Builds the bytes from the biased exponent, the 39-bit fraction and the sign.
  static constexpr SixByteReal pack(bool negative, std::uint8_t exponent, std::uint64_t fraction) {
    SixByteReal r;
    r.bytes[0] = exponent;
    for (int i = 1; i <= 5; ++i) r.bytes[i] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
    r.bytes[5] = static_cast<std::uint8_t>((r.bytes[5] & 0x7F) | (negative ? 0x80 : 0));
    return r;
  }

  constexpr std::uint8_t exponent() const { return bytes[0]; }
  constexpr bool sign() const { return (bytes[5] & 0x80) != 0; }
  constexpr std::uint64_t fraction() const {
    std::uint64_t f = bytes[5] & 0x7F;
    for (int i = 4; i >= 1; --i) f = (f << 8) | bytes[i];
    return f;
  }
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
