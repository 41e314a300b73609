#pragma once

#include <cstdint>

namespace waldci {

// The 80-bit extended format: a 64-bit significand with an explicit leading
// bit, a 15-bit exponent biased by 16383, and the sign. Both implementations
// of the extended arithmetic hold exactly these values.
namespace extended_format {

inline constexpr int kSignificandBits = 64;
inline constexpr int kExponentBias = 16383;
inline constexpr int kMaxBiasedExponent = 0x7FFE;  // 0x7FFF holds infinities and NaNs
inline constexpr std::uint16_t kSignBit = 0x8000;
inline constexpr std::uint16_t kExponentMask = 0x7FFF;

// Powers of two of a significand's lowest bit: a normal value with its top
// bit set lies between 2^kMinExponent and 2^kMaxExponent times it; a subnormal
// (biased exponent 0) is a multiple of 2^kMinExponent.
inline constexpr int kMinExponent = 1 - kExponentBias - (kSignificandBits - 1);  // -16445
inline constexpr int kMaxExponent =
    kMaxBiasedExponent - kExponentBias - (kSignificandBits - 1);  // 16320

// A value as it lies in memory: the significand in bytes 0 to 7, then the
// sign and biased exponent in bytes 8 and 9.
struct Encoding {
  std::uint16_t signAndExponent = 0;
  std::uint64_t significand = 0;

  constexpr bool negative() const { return (signAndExponent & kSignBit) != 0; }
  constexpr int biasedExponent() const { return signAndExponent & kExponentMask; }
  friend constexpr bool operator==(const Encoding&, const Encoding&) = default;
};

}  // namespace extended_format

// Sign, significand and power of two of a value: value = ±significand × 2^exponent.
// For a non-zero value the significand's top bit (bit 63) is set.
struct ExtendedParts {
  bool negative = false;
  std::uint64_t significand = 0;
  int exponent = 0;
};

}  // namespace waldci
