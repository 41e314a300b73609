#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "BitCast.h"
#include "DoubleBits.h"
#include "Errors.h"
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
    return fromWord(exponent | (fraction & kFractionMask) << 8 |
                    (negative ? std::uint64_t{kSignBit} << 40 : 0));
  }
  // The integer exactly, as NarrowToSixByteReal(Extended(value)) stores it,
  // without a floating-point step.
  static constexpr SixByteReal ofInteger(std::int32_t value) {
    if (value == 0) return {};
    const std::uint32_t magnitude =
        value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    const int top = std::bit_width(magnitude) - 1;  // value = 1.f × 2^top
    return pack(value < 0, static_cast<std::uint8_t>(top + kExponentBias),
                std::uint64_t{magnitude} << (kFractionBits - top));
  }

  constexpr std::uint8_t exponent() const { return bytes[0]; }
  constexpr bool sign() const { return (bytes[5] & kSignBit) != 0; }
  constexpr std::uint64_t fraction() const { return (word() >> 8) & kFractionMask; }
  // The 40 significant bits, the leading 1 included; meaningless for zero.
  constexpr std::uint64_t significand() const { return kHiddenBit | fraction(); }
  constexpr bool isZero() const { return exponent() == 0; }

  friend constexpr bool operator==(const SixByteReal&, const SixByteReal&) = default;

 private:
  // Bytes 0 to 5 as one number, byte 0 lowest. Built and read whole, so that
  // the bytes move as one word rather than one at a time.
  constexpr std::uint64_t word() const {
    return std::uint64_t{bytes[0]} | std::uint64_t{bytes[1]} << 8 | std::uint64_t{bytes[2]} << 16 |
           std::uint64_t{bytes[3]} << 24 | std::uint64_t{bytes[4]} << 32 |
           std::uint64_t{bytes[5]} << 40;
  }
  static constexpr SixByteReal fromWord(std::uint64_t word) {
    SixByteReal r;
    if constexpr (std::endian::native == std::endian::little) {
      const auto all = BitCast<std::array<std::uint8_t, sizeof word>>(word);
      std::copy_n(all.begin(), r.bytes.size(), r.bytes.begin());
    } else {
      for (std::size_t i = 0; i < r.bytes.size(); ++i)
        r.bytes[i] = static_cast<std::uint8_t>(word >> (8 * i));
    }
    return r;
  }
};

// Both conversions are inline, so that a calculation moves the bytes of its
// six-byte reals in whole words straight into their places.

// Exact: the 40 significant bits and the exponent carry over; E = 0 gives +0.
inline Extended WidenSixByteReal(SixByteReal value) {
  if (value.isZero()) return Extended();
  // value = 1.f × 2^(E - 129) = (2^39 + f) × 2^(E - 129 - 39)
  return Extended::compose(
      value.sign(), value.significand(),
      value.exponent() - SixByteReal::kExponentBias - SixByteReal::kFractionBits);
}

// Keeps the 40 most significant bits, adding one when the first bit cut off is
// set (nearest, ties away from zero). Magnitudes below 2^-128 after rounding
// give zero; magnitudes of 2^127 and above raise OverflowError.
inline SixByteReal NarrowToSixByteReal(Extended value) {
  // The bits of an extended significand that a six-byte real has no room for.
  constexpr int kCutBits = 64 - SixByteReal::kSignificandBits;  // 24

  const Extended::Parts parts = value.decompose();
  if (parts.significand == 0) return {};

  std::uint64_t kept = parts.significand >> kCutBits;
  const bool firstCutBit = (parts.significand >> (kCutBits - 1)) & 1;
  // Power of two of the leading bit: value = 1.xxx × 2^e.
  int e = parts.exponent + 63;
  if (firstCutBit) {
    ++kept;
    if (kept == (SixByteReal::kHiddenBit << 1)) {
      kept >>= 1;
      ++e;
    }
  }

  const int biased = e + SixByteReal::kExponentBias;
  if (biased <= 0) return {};
  if (biased >= 256) [[unlikely]]
    throw OverflowError();
  return SixByteReal::pack(parts.negative, static_cast<std::uint8_t>(biased),
                           kept & SixByteReal::kFractionMask);
}

// Exact: a double holds every six-byte real, its 39 fraction bits at the top
// of the 52 and the exponent rebiased.
constexpr double SixByteRealToDouble(SixByteReal value) {
  if (value.isZero()) return 0.0;
  return DoubleBits::pack(value.sign(),
                          value.exponent() - SixByteReal::kExponentBias + DoubleBits::kExponentBias,
                          value.fraction()
                              << (DoubleBits::kFractionBits - SixByteReal::kFractionBits))
      .value();
}

}  // namespace waldci
