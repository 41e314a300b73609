#pragma once

#include <bit>
#include <cstdint>
#include <optional>

namespace waldci {

// Sign, significand and power of two of a value: value = ±significand × 2^exponent.
// For a non-zero value the significand's top bit (bit 63) is set; zero has a
// zero significand.
struct ExtendedParts {
  bool negative = false;
  std::uint64_t significand = 0;
  int exponent = 0;

  friend constexpr bool operator==(const ExtendedParts&, const ExtendedParts&) = default;
};

// The fields of the 80-bit extended format: a 64-bit significand with an
// explicit leading bit, then a 15-bit exponent biased by 16383 and the sign
// bit. A normal number is (−1)^sign × significand × 2^(exponent − 16383 − 63);
// exponent 0 holds zero and the subnormals (scaled as exponent 1), and 0x7FFF
// the infinities and NaNs, which no Extended holds.
struct ExtendedBits {
  static constexpr int kExponentBias = 16383;
  static constexpr int kMaxFiniteExponent = 0x7FFE;
  static constexpr std::uint16_t kSignBit = 0x8000;
  static constexpr std::uint16_t kExponentMask = 0x7FFF;

  std::uint64_t significand = 0;
  std::uint16_t signAndExponent = 0;

  static constexpr ExtendedBits pack(bool negative, int biasedExponent, std::uint64_t significand) {
    const auto exponent = static_cast<std::uint16_t>(biasedExponent & kExponentMask);
    return {significand, static_cast<std::uint16_t>((negative ? kSignBit : 0) | exponent)};
  }

  constexpr bool sign() const { return (signAndExponent & kSignBit) != 0; }
  constexpr int exponent() const { return signAndExponent & kExponentMask; }

  // The exact parts of a finite value, subnormals normalised.
  constexpr ExtendedParts parts() const {
    if (significand == 0) return {};
    const int shift = std::countl_zero(significand);
    const int biased = exponent() == 0 ? 1 : exponent();
    return {sign(), significand << shift, biased - kExponentBias - 63 - shift};
  }

  // The bits of ±significand × 2^exponent when that is zero or a normal
  // number; nothing for a subnormal or a value beyond the format.
  static constexpr std::optional<ExtendedBits> normal(bool negative, std::uint64_t significand,
                                                      int exponent) {
    if (significand == 0) return ExtendedBits{};
    const int shift = std::countl_zero(significand);
    const int biased = exponent - shift + 63 + kExponentBias;
    if (biased < 1 || biased > kMaxFiniteExponent) return std::nullopt;
    return pack(negative, biased, significand << shift);
  }

  friend constexpr bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
};

}  // namespace waldci
