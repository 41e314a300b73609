#pragma once

// The random bit patterns the operand families are drawn from.

#include <algorithm>
#include <bit>
#include <cstdint>

#include "ExtendedOperands.h"

namespace waldci::differential {

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr int kBias = ExtendedBits::kExponentBias;
constexpr int kMaxBiased = ExtendedBits::kMaxFiniteExponent;
// The power of two of the lowest significand bit of the smallest normal
// numbers and of the subnormal ones, and of the largest numbers.
constexpr int kMinExponent = 1 - kBias - 63;
constexpr int kMaxExponent = kMaxBiased - kBias - 63;

inline bool coin(Random& random) {
  return (random() & 1) != 0;
}

inline int uniform(Random& random, int low, int high) {
  return low + static_cast<int>(random() % static_cast<std::uint64_t>(high - low + 1));
}

inline std::uint64_t lowBits(int count) {
  return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

// A normal value; the biased exponent is clamped into the normal range.
inline ExtendedBits normal(bool negative, int biased, std::uint64_t significand) {
  return ExtendedBits::pack(negative, std::clamp(biased, 1, kMaxBiased), significand | kTop);
}

// A subnormal value (zero when the significand is).
inline ExtendedBits subnormal(bool negative, std::uint64_t significand) {
  return ExtendedBits::pack(negative, 0, significand & ~kTop);
}

// Bit patterns that make rounding interesting: random, sparse, long runs of
// ones, and trailing zeros.
inline std::uint64_t significand(Random& random) {
  switch (random() % 4) {
    case 0:
      return random();
    case 1:
      return kTop | (std::uint64_t{1} << uniform(random, 0, 62)) |
             (std::uint64_t{1} << uniform(random, 0, 62));
    case 2:
      return ~((std::uint64_t{1} << uniform(random, 0, 62)) |
               (std::uint64_t{1} << uniform(random, 0, 62)));
    default:
      return random() & ~lowBits(uniform(random, 0, 63));
  }
}

inline ExtendedBits anyValue(Random& random) {
  switch (random() % 16) {
    case 0:
      return subnormal(coin(random), 0);
    case 1:
    case 2:
      return subnormal(coin(random), significand(random) >> uniform(random, 0, 63));
    default:
      return normal(coin(random), uniform(random, 1, kMaxBiased), significand(random));
  }
}

inline int midRange(Random& random) {
  return uniform(random, kBias - 8000, kBias + 8000);
}

// A significand with its top bit set, and a power of two to go with it.
inline std::uint64_t normalised(std::uint64_t value, int& shift) {
  shift = std::countl_zero(value);
  return value << shift;
}

// 1 / odd modulo 2^64, by Newton's iteration.
inline std::uint64_t inverseModulo(std::uint64_t odd) {
  std::uint64_t inverse = odd;
  for (int i = 0; i < 6; ++i) inverse *= 2 - odd * inverse;
  return inverse;
}

}  // namespace waldci::differential
