#pragma once

// The extended arithmetic on the x87 unit, where long double is its 80-bit
// format (GCC and Clang on x86 and x86-64). Elsewhere this header declares
// nothing and SoftExtended stands in.
#if defined(WALDCI_HAS_X87_EXTENDED)

#include <array>
#include <compare>
#include <cstdint>
#include <limits>

#include "ExtendedBits.h"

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

  // Loads the control word of this arithmetic (64-bit precision, round to
  // nearest, every exception masked) for as long as it lives, and then puts
  // the unit's environment back as it found it. A library that loaded
  // another control word, for its own reasons, changes no digit and gets its
  // own back. Costs one store and compare when the word is already right.
  class ModeGuard {
   public:
    ModeGuard();
    ~ModeGuard();
    ModeGuard(const ModeGuard&) = delete;
    ModeGuard& operator=(const ModeGuard&) = delete;

   private:
    bool restore_ = false;
    std::array<std::uint16_t, 14> environment_{};  // as FNSTENV writes it: 28 bytes
  };

  constexpr X87Extended() = default;
  // Exact for every integer of magnitude below 2^64.
  constexpr explicit X87Extended(std::int64_t integer)
      : value_(static_cast<long double>(integer)) {}

  // ±significand × 2^exponent, exact where the result is a normal number,
  // rounded onto the subnormal grid below; raises OverflowError beyond the format.
  static X87Extended compose(bool negative, std::uint64_t significand, int exponent);
  // The exact parts of this value; zero gives a zero significand.
  Parts decompose() const { return bits().parts(); }
  // The stored fields of the 80-bit format, and the value they hold (finite
  // values in their one canonical form only).
  ExtendedBits bits() const;
  static X87Extended fromBits(ExtendedBits bits);

  friend X87Extended operator+(X87Extended a, X87Extended b);
  friend X87Extended operator-(X87Extended a, X87Extended b);
  friend X87Extended operator*(X87Extended a, X87Extended b);
  // Raises DivisionByZeroError for x / 0 and InvalidOperationError for 0 / 0.
  friend X87Extended operator/(X87Extended a, X87Extended b);
  // Raises InvalidOperationError for a negative argument; √(−0) is −0.
  friend X87Extended sqrt(X87Extended a);

  friend bool operator==(X87Extended a, X87Extended b) { return a.value_ == b.value_; }
  friend std::partial_ordering operator<=>(X87Extended a, X87Extended b) {
    return a.value_ <=> b.value_;
  }

 private:
  struct Native {};
  constexpr X87Extended(Native, long double value) : value_(value) {}
  static X87Extended checked(long double result);

  long double value_ = 0;
};

}  // namespace waldci

#endif
