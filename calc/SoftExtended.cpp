#include "SoftExtended.h"

#include <stdexcept>

#include "Errors.h"

namespace waldci {

namespace {

constexpr int kSignificandBits = 64;
// The power of two of a significand's lowest bit in the smallest normal
// numbers and in every subnormal one, and in the largest numbers.
constexpr int kMinExponent = 1 - ExtendedBits::kExponentBias - (kSignificandBits - 1);
constexpr int kMaxExponent =
    ExtendedBits::kMaxFiniteExponent - ExtendedBits::kExponentBias - (kSignificandBits - 1);

}  // namespace

SoftExtended SoftExtended::rounded(bool negative, UInt128 magnitude, bool inexact, int exponent) {
  const int width = magnitude.bitWidth();
  if (width == 0) return zero(negative);
  // The power of two of the result's lowest bit: 64 bits below the leading
  // one, but never below the subnormal grid.
  const int top = exponent + width - 1;
  int quantum = top - (kSignificandBits - 1);
  if (quantum < kMinExponent) quantum = kMinExponent;
  const int shift = quantum - exponent;

  std::uint64_t kept = 0;
  if (shift <= 0) {
    kept = (magnitude << -shift).low();  // exact: at most 64 bits
  } else {
    // Where the cut-off part lies against half a unit of the last kept bit.
    std::strong_ordering cut = std::strong_ordering::less;
    if (shift <= 128) {
      const UInt128 half = UInt128(0, 1) << (shift - 1);
      const UInt128 cutOff = shift == 128 ? magnitude : magnitude & ((half << 1) - UInt128(0, 1));
      cut = cutOff <=> half;
      if (cut == std::strong_ordering::equal && inexact) cut = std::strong_ordering::greater;
      kept = shift == 128 ? 0 : (magnitude >> shift).low();
    }
    const bool up = cut == std::strong_ordering::greater ||
                    (cut == std::strong_ordering::equal && (kept & 1) != 0);
    if (up) {
      if (kept == ~std::uint64_t{0}) {
        // A carry into the next power of two.
        kept = std::uint64_t{1} << 63;
        ++quantum;
      } else {
        ++kept;
      }
    }
  }
  if (kept == 0) return zero(negative);

  const int normalise = std::countl_zero(kept);
  const int resultExponent = quantum - normalise;
  if (resultExponent > kMaxExponent) throw OverflowError();
  return {negative, kept << normalise, resultExponent};
}

SoftExtended SoftExtended::compose(bool negative, std::uint64_t significand, int exponent) {
  if (significand == 0) return SoftExtended();
  // Far beyond either end the exact exponent no longer matters; keep the
  // sums below clear of integer overflow.
  constexpr int kFar = 4 * (kMaxExponent + kSignificandBits);
  if (exponent > kFar) throw OverflowError();
  if (exponent < -kFar) return zero(negative);
  return rounded(negative, UInt128(0, significand), false, exponent);
}

SoftExtended::Parts SoftExtended::decompose() const {
  if (isZero()) return {};
  return {negative_, significand_, exponent_};
}

ExtendedBits SoftExtended::bits() const {
  if (isZero()) return ExtendedBits::pack(negative_, 0, 0);
  const int biased = exponent_ - kMinExponent + 1;
  if (biased >= 1) return ExtendedBits::pack(negative_, biased, significand_);
  // Subnormal: a multiple of 2^kMinExponent, stored with biased exponent 0.
  return ExtendedBits::pack(negative_, 0, significand_ >> (1 - biased));
}

SoftExtended SoftExtended::fromBits(ExtendedBits bits) {
  const int biased = bits.exponent();
  const bool leadingBit = (bits.significand >> 63) != 0;
  if (biased > ExtendedBits::kMaxFiniteExponent || (biased == 0) == leadingBit) {
    throw std::invalid_argument("not a finite extended value in canonical form");
  }
  if (bits.significand == 0) return zero(bits.sign());
  const ExtendedParts parts = bits.parts();
  return {parts.negative, parts.significand, parts.exponent};
}

bool operator==(SoftExtended a, SoftExtended b) {
  if (a.isZero() || b.isZero()) return a.isZero() && b.isZero();
  return a.negative_ == b.negative_ && a.exponent_ == b.exponent_ &&
         a.significand_ == b.significand_;
}

std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) {
  // −1, 0 or +1; both zeros count as 0.
  const auto signOf = [](SoftExtended x) { return x.isZero() ? 0 : (x.negative_ ? -1 : 1); };
  const int signA = signOf(a), signB = signOf(b);
  if (signA != signB || signA == 0) return signA <=> signB;
  if (a == b) return std::partial_ordering::equivalent;
  const bool smallerMagnitude = SoftExtended::magnitudeBelow(a, b);
  return (smallerMagnitude != (signA < 0)) ? std::partial_ordering::less
                                           : std::partial_ordering::greater;
}

}  // namespace waldci
