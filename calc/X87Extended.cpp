/*
 * Holds the paths of the x87 arithmetic kept out of line: raising its errors, and building values
 * from stored fields or from parts no double holds exactly.
 */
#include "X87Extended.h"

#if defined(WALDCI_HAS_X87_EXTENDED)

#include <cmath>
#include <cstring>

#include "Errors.h"

namespace waldci {

void X87Extended::raiseOverflow() {
  throw OverflowError();
}

void X87Extended::raiseDivisionByZero(bool dividendIsZero) {
  if (dividendIsZero) throw InvalidOperationError();
  throw DivisionByZeroError();
}

void X87Extended::raiseInvalidOperation() {
  throw InvalidOperationError();
}

// Does not go through checked(), so the caller must pass the fields of a finite value.
X87Extended X87Extended::fromBits(ExtendedBits bits) {
  long double value = 0;
  std::memcpy(&value, &bits.significand, sizeof bits.significand);
  std::memcpy(reinterpret_cast<char*>(&value) + kSignAndExponentOffset, &bits.signAndExponent,
              sizeof bits.signAndExponent);
  return X87Extended(Native{}, value);
}

X87Extended X87Extended::composeBeyondDouble(bool negative, std::uint64_t significand,
                                             int exponent) {
  if (const std::optional<ExtendedBits> bits =
          ExtendedBits::normal(negative, significand, exponent))
    return fromBits(*bits);
  // Subnormal or beyond the format: let the library round or report it.
  const long double magnitude = std::ldexp(static_cast<long double>(significand), exponent);
  // With significand 1, exponent 16384 gives infinity, which checked() turns into OverflowError;
  // exponent -17000 rounds to zero, which passes and keeps its sign.
  return checked(negative ? -magnitude : magnitude);
}

}  // namespace waldci

#endif
