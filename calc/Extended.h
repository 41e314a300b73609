#pragma once

#include <compare>
#include <cstdint>
#include <limits>

#include "ExtendedBits.h"

namespace waldci {

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::radix == 2,
              "waldci needs long double to be the 80-bit x87 extended format (GCC or Clang on "
              "x86 or x86-64); any other format would compute other digits");

// A number in 80-bit extended precision. Every step rounds to 64 significant
// bits, to nearest, ties to even. The value is always finite: operations
// without a finite result raise InvalidOperationError, DivisionByZeroError or
// OverflowError before anything is stored, so the hardware exception masks can
// stay as they are and no trap can end the process.
class Extended {
 public:
  using Parts = ExtendedParts;

  constexpr Extended() = default;
  // Exact for every integer of magnitude below 2^64.
  constexpr explicit Extended(std::int64_t integer) : value_(static_cast<long double>(integer)) {}

  // ±significand × 2^exponent, exact; raises OverflowError beyond the format.
  static Extended compose(bool negative, std::uint64_t significand, int exponent);
  // The exact parts of this value; zero gives a zero significand.
  Parts decompose() const { return bits().parts(); }
  // The stored fields of the 80-bit format.
  ExtendedBits bits() const;

  friend Extended operator+(Extended a, Extended b);
  friend Extended operator-(Extended a, Extended b);
  friend Extended operator*(Extended a, Extended b);
  // Raises DivisionByZeroError for x / 0 and InvalidOperationError for 0 / 0.
  friend Extended operator/(Extended a, Extended b);
  // Raises InvalidOperationError for a negative argument; √(−0) is −0.
  friend Extended sqrt(Extended a);

  friend bool operator==(Extended a, Extended b) { return a.value_ == b.value_; }
  friend std::partial_ordering operator<=>(Extended a, Extended b) { return a.value_ <=> b.value_; }

 private:
  struct Native {};
  constexpr Extended(Native, long double value) : value_(value) {}
  static Extended checked(long double result);

  long double value_ = 0;
};

}  // namespace waldci
