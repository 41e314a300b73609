#pragma once

#include <bit>
#include <compare>
#include <cstdint>

namespace waldci {

// Unsigned 128-bit integer arithmetic for the portable extended arithmetic:
// the operations it needs and no more. PortableUInt128 is plain C++ with two
// 64-bit halves; NativeUInt128 wraps the compiler's unsigned __int128 where
// there is one. UInt128 names the one the build uses; both always agree.
class PortableUInt128 {
 public:
  constexpr PortableUInt128() = default;
  constexpr PortableUInt128(std::uint64_t high, std::uint64_t low) : high_(high), low_(low) {}

  constexpr std::uint64_t high() const { return high_; }
  constexpr std::uint64_t low() const { return low_; }

  // The full product of two 64-bit numbers.
  static constexpr PortableUInt128 product(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a0 = a & 0xFFFFFFFF, a1 = a >> 32;
    const std::uint64_t b0 = b & 0xFFFFFFFF, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    // The middle sum stays below 3 × 2^32 × (2^32 − 1) + 2^32 < 2^64 + 2^33: add in two steps.
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFF) + (p10 & 0xFFFFFFFF);
    const std::uint64_t high = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
    return {high, (middle << 32) | (p00 & 0xFFFFFFFF)};
  }

  // Quotient and remainder of this number by a divisor above its high half,
  // so that the quotient fits in 64 bits.
  struct Division {
    std::uint64_t quotient;
    std::uint64_t remainder;
  };
  constexpr Division dividedBy(std::uint64_t divisor) const {
    // Two steps of schoolbook division in base 2^32 with a normalised divisor
    // (its top bit set), each digit estimated and corrected at most twice.
    const int shift = std::countl_zero(divisor);
    const std::uint64_t d = divisor << shift;
    const std::uint64_t d1 = d >> 32, d0 = d & 0xFFFFFFFF;
    const std::uint64_t numeratorHigh =
        shift == 0 ? high_ : (high_ << shift) | (low_ >> (64 - shift));
    const std::uint64_t numeratorLow = low_ << shift;
    const std::uint64_t n1 = numeratorLow >> 32, n0 = numeratorLow & 0xFFFFFFFF;

    const std::uint64_t q1 = digit(numeratorHigh, n1, d1, d0);
    const std::uint64_t middle = ((numeratorHigh << 32) | n1) - q1 * d;
    const std::uint64_t q0 = digit(middle, n0, d1, d0);
    const std::uint64_t rest = ((middle << 32) | n0) - q0 * d;
    return {(q1 << 32) | q0, rest >> shift};
  }

  constexpr PortableUInt128 operator+(PortableUInt128 other) const {
    const std::uint64_t low = low_ + other.low_;
    return {high_ + other.high_ + (low < low_ ? 1 : 0), low};
  }
  constexpr PortableUInt128 operator-(PortableUInt128 other) const {
    return {high_ - other.high_ - (low_ < other.low_ ? 1 : 0), low_ - other.low_};
  }
  // Shifts by 0 to 127 places.
  constexpr PortableUInt128 operator<<(int places) const {
    if (places == 0) return *this;
    if (places >= 64) return {low_ << (places - 64), 0};
    return {(high_ << places) | (low_ >> (64 - places)), low_ << places};
  }
  constexpr PortableUInt128 operator>>(int places) const {
    if (places == 0) return *this;
    if (places >= 64) return {0, high_ >> (places - 64)};
    return {high_ >> places, (low_ >> places) | (high_ << (64 - places))};
  }
  constexpr PortableUInt128 operator&(PortableUInt128 other) const {
    return {high_ & other.high_, low_ & other.low_};
  }

  // Number of bits up to the highest one set: 0 for zero, 128 at most.
  constexpr int bitWidth() const {
    return high_ != 0 ? 128 - std::countl_zero(high_) : 64 - std::countl_zero(low_);
  }
  constexpr bool isZero() const { return (high_ | low_) == 0; }

  friend constexpr bool operator==(PortableUInt128, PortableUInt128) = default;
  friend constexpr std::strong_ordering operator<=>(PortableUInt128 a, PortableUInt128 b) {
    if (a.high_ != b.high_) return a.high_ <=> b.high_;
    return a.low_ <=> b.low_;
  }

 private:
  // One 32-bit quotient digit of (top × 2^32 + next) / (d1 × 2^32 + d0), where
  // top < d1 × 2^32 + d0 and d1 has its top bit set.
  static constexpr std::uint64_t digit(std::uint64_t top, std::uint64_t next, std::uint64_t d1,
                                       std::uint64_t d0) {
    std::uint64_t q = top / d1;
    std::uint64_t r = top - q * d1;
    while (q > 0xFFFFFFFF || q * d0 > ((r << 32) | next)) {
      --q;
      r += d1;
      if (r > 0xFFFFFFFF) break;
    }
    return q;
  }

  std::uint64_t high_ = 0;
  std::uint64_t low_ = 0;
};

#if defined(__SIZEOF_INT128__)
#define WALDCI_HAS_NATIVE_UINT128 1

class NativeUInt128 {
 public:
  __extension__ using Value = unsigned __int128;

  constexpr NativeUInt128() = default;
  constexpr NativeUInt128(std::uint64_t high, std::uint64_t low)
      : value_((static_cast<Value>(high) << 64) | low) {}

  constexpr std::uint64_t high() const { return static_cast<std::uint64_t>(value_ >> 64); }
  constexpr std::uint64_t low() const { return static_cast<std::uint64_t>(value_); }

  static constexpr NativeUInt128 product(std::uint64_t a, std::uint64_t b) {
    return NativeUInt128(static_cast<Value>(a) * b);
  }

  struct Division {
    std::uint64_t quotient;
    std::uint64_t remainder;
  };
  constexpr Division dividedBy(std::uint64_t divisor) const {
    return {static_cast<std::uint64_t>(value_ / divisor),
            static_cast<std::uint64_t>(value_ % divisor)};
  }

  constexpr NativeUInt128 operator+(NativeUInt128 other) const {
    return NativeUInt128(value_ + other.value_);
  }
  constexpr NativeUInt128 operator-(NativeUInt128 other) const {
    return NativeUInt128(value_ - other.value_);
  }
  constexpr NativeUInt128 operator<<(int places) const { return NativeUInt128(value_ << places); }
  constexpr NativeUInt128 operator>>(int places) const { return NativeUInt128(value_ >> places); }
  constexpr NativeUInt128 operator&(NativeUInt128 other) const {
    return NativeUInt128(value_ & other.value_);
  }

  constexpr int bitWidth() const {
    const std::uint64_t h = high();
    return h != 0 ? 128 - std::countl_zero(h) : 64 - std::countl_zero(low());
  }
  constexpr bool isZero() const { return value_ == 0; }

  friend constexpr bool operator==(NativeUInt128, NativeUInt128) = default;
  friend constexpr std::strong_ordering operator<=>(NativeUInt128 a, NativeUInt128 b) {
    return a.value_ <=> b.value_;
  }

 private:
  constexpr explicit NativeUInt128(Value value) : value_(value) {}
  Value value_ = 0;
};
#endif

// WALDCI_PORTABLE_UINT128 forces the two halves, as a compiler without a
// 128-bit type (MSVC) would build them.
#if defined(WALDCI_HAS_NATIVE_UINT128) && !defined(WALDCI_PORTABLE_UINT128)
using UInt128 = NativeUInt128;
#else
using UInt128 = PortableUInt128;
#endif

}  // namespace waldci
