// The five operations of SoftExtended. Each forms the exact result, or its
// integer part at 65 or more significant bits and whether anything is left
// below, and rounds once.
#include <cmath>
#include <utility>

#include "Errors.h"
#include "SoftExtended.h"

namespace waldci {

namespace {

constexpr int kTopBit = 63;

// ⌊√n⌋ and n − ⌊√n⌋² for 2^126 ≤ n < 2^128.
struct SquareRoot {
  std::uint64_t root;
  UInt128 remainder;
};

SquareRoot integerSquareRoot(UInt128 n) {
  // A double estimate, one Newton step on the exact residual, and a check
  // with exact squares; the double only has to be close.
  constexpr double kTwoTo64 = 18446744073709551616.0;
  const double approximateN =
      static_cast<double>(n.high()) * kTwoTo64 + static_cast<double>(n.low());
  double estimate = std::sqrt(approximateN);
  if (!(estimate < kTwoTo64)) estimate = kTwoTo64 - 4096;
  std::uint64_t root = static_cast<std::uint64_t>(estimate);

  const UInt128 square = UInt128::product(root, root);
  const bool residualNegative = square > n;
  const UInt128 residual = residualNegative ? square - n : n - square;
  const double step =
      (static_cast<double>(residual.high()) * kTwoTo64 + static_cast<double>(residual.low())) /
      (2.0 * static_cast<double>(root));
  const auto correction = static_cast<std::uint64_t>(step);
  if (residualNegative) {
    root -= correction;
  } else {
    root = correction > ~std::uint64_t{0} - root ? ~std::uint64_t{0} : root + correction;
  }

  while (UInt128::product(root, root) > n) --root;
  while (root != ~std::uint64_t{0} && UInt128::product(root + 1, root + 1) <= n) ++root;
  return {root, n - UInt128::product(root, root)};
}

}  // namespace

SoftExtended operator+(SoftExtended a, SoftExtended b) {
  if (a.isZero()) return b.isZero() ? SoftExtended::zero(a.negative_ && b.negative_) : b;
  if (b.isZero()) return a;
  if (SoftExtended::magnitudeBelow(a, b)) std::swap(a, b);

  // |a| ≥ |b|. Both significands move up 63 places so that b keeps 63 bits
  // below a's last one before anything falls off; what falls off is only
  // remembered as "something".
  const int distance = a.exponent_ - b.exponent_;
  const UInt128 larger = UInt128(0, a.significand_) << kTopBit;
  UInt128 smaller;
  bool inexact = false;
  if (distance <= kTopBit) {
    smaller = UInt128(0, b.significand_) << (kTopBit - distance);
  } else if (distance - kTopBit < 64) {
    const int dropped = distance - kTopBit;
    smaller = UInt128(0, b.significand_ >> dropped);
    inexact = (b.significand_ & ((std::uint64_t{1} << dropped) - 1)) != 0;
  } else {
    inexact = true;
  }

  const int exponent = a.exponent_ - kTopBit;
  if (a.negative_ == b.negative_) {
    return SoftExtended::rounded(a.negative_, larger + smaller, inexact, exponent);
  }
  // larger − (smaller + δ) = (larger − smaller − 1) + (1 − δ).
  const UInt128 difference = larger - smaller - UInt128(0, inexact ? 1 : 0);
  if (difference.isZero() && !inexact) return SoftExtended::zero(false);  // x − x is +0
  return SoftExtended::rounded(a.negative_, difference, inexact, exponent);
}

SoftExtended operator-(SoftExtended a, SoftExtended b) {
  return a + b.negated();
}

SoftExtended operator*(SoftExtended a, SoftExtended b) {
  const bool negative = a.negative_ != b.negative_;
  if (a.isZero() || b.isZero()) return SoftExtended::zero(negative);
  return SoftExtended::rounded(negative, UInt128::product(a.significand_, b.significand_), false,
                               a.exponent_ + b.exponent_);
}

SoftExtended operator/(SoftExtended a, SoftExtended b) {
  if (b.isZero()) {
    if (a.isZero()) throw InvalidOperationError();
    throw DivisionByZeroError();
  }
  const bool negative = a.negative_ != b.negative_;
  if (a.isZero()) return SoftExtended::zero(negative);

  // a / b = (sa / sb) × 2^(ea − eb) with 1/2 < sa / sb < 2: long division in
  // base 2^64 until the quotient has at least 65 bits.
  const std::uint64_t divisor = b.significand_;
  const bool quotientAboveOne = a.significand_ >= divisor;
  const std::uint64_t first = a.significand_ - (quotientAboveOne ? divisor : 0);
  const auto second = UInt128(first, 0).dividedBy(divisor);
  const int exponent = a.exponent_ - b.exponent_;
  if (quotientAboveOne) {
    return SoftExtended::rounded(negative, UInt128(1, second.quotient), second.remainder != 0,
                                 exponent - 64);
  }
  const auto third = UInt128(second.remainder, 0).dividedBy(divisor);
  return SoftExtended::rounded(negative, UInt128(second.quotient, third.quotient),
                               third.remainder != 0, exponent - 128);
}

SoftExtended sqrt(SoftExtended a) {
  if (a.isZero()) return a;
  if (a.negative_) throw InvalidOperationError();

  // √(sa × 2^ea) = √n × 2^((ea − k) / 2) with n = sa × 2^k, k making ea − k even.
  const int k = (a.exponent_ % 2 == 0) ? 64 : 63;
  const SquareRoot root = integerSquareRoot(UInt128(0, a.significand_) << k);
  // 2√n lies strictly between 2·root and 2·root + 2, never on 2·root + 1 (no
  // square root of a 64-bit significand falls halfway): its integer part and
  // whether anything is left are enough to round.
  const bool aboveHalf = root.remainder > UInt128(0, root.root);
  const UInt128 twiceRoot = (UInt128(0, root.root) << 1) + UInt128(0, aboveHalf ? 1 : 0);
  return SoftExtended::rounded(false, twiceRoot, !root.remainder.isZero(),
                               (a.exponent_ - k) / 2 - 1);
}

}  // namespace waldci
