#pragma once

// The extended arithmetic on the x87 unit, where long double is its 80-bit
// format (GCC and Clang on x86 and x86-64). Elsewhere this header declares
// nothing and SoftExtended stands in.
#if defined(WALDCI_HAS_X87_EXTENDED)

#include <bit>
#include <cmath>
#include <compare>
#include <cstdint>
#include <cstring>
#include <limits>

#include "BitCast.h"
#include "DoubleBits.h"
#include "ExtendedBits.h"
#include "FloatingPointMode.h"

namespace waldci {

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::radix == 2,
              "the x87 extended arithmetic needs long double in the 80-bit x87 format");

// A number in 80-bit extended precision on the x87 unit. Every step rounds to
// 64 significant bits, to nearest, ties to even, while a ModeGuard is in
// force. The value is always finite: operations without a finite result
// raise InvalidOperationError, DivisionByZeroError or OverflowError before
// anything is stored, so the hardware exception masks can stay as they are
// and no trap can end the process.
class X87Extended {
 public:
  using Parts = ExtendedParts;

  // Loads the program's floating-point mode (64-bit precision, round to
  // nearest, every exception masked) for as long as it lives.
  using ModeGuard = FloatingPointModeGuard;

  constexpr X87Extended() = default;
  // Exact for every integer of magnitude below 2^64.
  constexpr explicit X87Extended(std::int64_t integer)
      : value_(static_cast<long double>(integer)) {}

  // ±significand × 2^exponent, exact where the result is a normal number,
  // rounded onto the subnormal grid below; raises OverflowError beyond the format.
  static X87Extended compose(bool negative, std::uint64_t significand, int exponent) {
    if (significand == 0) return X87Extended();
    // A value that a double holds, as every six-byte real is, is loaded from
    // the double's 8 bytes: exact under any control word, and read back from
    // a store of the same size, which the processor forwards at once.
    if (const std::optional<DoubleBits> bits = DoubleBits::exact(negative, significand, exponent))
        [[likely]] {
      return X87Extended(Native{}, static_cast<long double>(bits->value()));
    }
    return composeBeyondDouble(negative, significand, exponent);
  }
  // The exact parts of this value; zero gives a zero significand.
  Parts decompose() const { return bits().parts(); }
  // The stored fields of the 80-bit format, and the value they hold (finite
  // values in their one canonical form only).
  ExtendedBits bits() const {
    // Each field read with a load of its own size, which the processor
    // forwards from the store of the value.
    ExtendedBits bits;
    std::memcpy(&bits.significand, &value_, sizeof bits.significand);
    std::memcpy(&bits.signAndExponent,
                reinterpret_cast<const char*>(&value_) + kSignAndExponentOffset,
                sizeof bits.signAndExponent);
    return bits;
  }
  static X87Extended fromBits(ExtendedBits bits);

  // The steps are inline, so that a calculation keeps its intermediate values
  // in the unit's registers; only the raising of errors is out of line.
  friend X87Extended operator+(X87Extended a, X87Extended b) {
    return checked(a.value_ + b.value_);
  }
  friend X87Extended operator-(X87Extended a, X87Extended b) {
    return checked(a.value_ - b.value_);
  }
  friend X87Extended operator*(X87Extended a, X87Extended b) {
    return checked(a.value_ * b.value_);
  }
  // Raises DivisionByZeroError for x / 0 and InvalidOperationError for 0 / 0.
  friend X87Extended operator/(X87Extended a, X87Extended b) {
    if (b.value_ == 0) [[unlikely]]
      raiseDivisionByZero(a.value_ == 0);
    return checked(a.value_ / b.value_);
  }
  // Raises InvalidOperationError for a negative argument; √(−0) is −0.
  friend X87Extended sqrt(X87Extended a) {
    if (a.value_ < 0) [[unlikely]]
      raiseInvalidOperation();
    return X87Extended(Native{}, std::sqrt(a.value_));
  }

  friend bool operator==(X87Extended a, X87Extended b) { return a.value_ == b.value_; }
  friend std::partial_ordering operator<=>(X87Extended a, X87Extended b) {
    return a.value_ <=> b.value_;
  }

 private:
  // x87 long double keeps the significand in bytes 0 to 7 and the sign and
  // exponent in bytes 8 and 9; the bytes after them are padding.
  static constexpr std::size_t kSignAndExponentOffset = 8;

  struct Native {};
  constexpr X87Extended(Native, long double value) : value_(value) {}
  // Operands are always finite, so a non-finite result can only be an overflow.
  // A finite value less itself is zero, an infinity's is NaN: a check in the
  // unit's registers, without loading the largest value as isfinite does.
  static X87Extended checked(long double result) {
    if (!(result - result == 0)) [[unlikely]]
      raiseOverflow();
    return X87Extended(Native{}, result);
  }
  static X87Extended composeBeyondDouble(bool negative, std::uint64_t significand, int exponent);
  [[noreturn, gnu::cold]] static void raiseOverflow();
  [[noreturn, gnu::cold]] static void raiseDivisionByZero(bool dividendIsZero);
  [[noreturn, gnu::cold]] static void raiseInvalidOperation();

  long double value_ = 0;
};

}  // namespace waldci

#endif
