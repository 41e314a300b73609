#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Extended.h"
#include "FixedText.h"

namespace waldci {

inline constexpr int kMaxFixedDecimals = 19;

// A value in fixed-point notation with `decimals` digits after a ".", rounded
// half away from zero from the exact binary value, "-" in front of a negative
// value, ready to be written straight into the place its text goes.
// Precondition: 1 ≤ decimals ≤ kMaxFixedDecimals, and |value| × 10^decimals,
// rounded, below 2^64 (for two decimals, |value| below about 1.8 × 10^17);
// raises std::invalid_argument otherwise.
class FixedPoint {
 public:
  // The longest text: "-", 20 digits and ".".
  static constexpr std::size_t kMaxLength = 22;

  FixedPoint(const Extended::Parts& parts, int decimals);

  // The value whose magnitude × 10^decimals, already rounded, is `scaled`.
  // Precondition: 1 ≤ decimals ≤ kMaxFixedDecimals.
  static constexpr FixedPoint OfScaled(bool negative, std::uint64_t scaled, int decimals) {
    return FixedPoint(negative, scaled, decimals);
  }

  constexpr bool negative() const { return negative_; }
  // The magnitude × 10^decimals().
  constexpr std::uint64_t scaled() const { return scaled_; }
  constexpr int decimals() const { return decimals_; }

  // The length of the text without blanks: "-", digits, "." and decimals.
  constexpr std::size_t length() const { return length_; }
  // The blanks in front that make the text `width` characters long; a longer
  // text gets none and stays whole.
  std::size_t blanksFor(int width) const {
    return width > static_cast<int>(length_) ? static_cast<std::size_t>(width) - length_ : 0;
  }
  // Writes the length() characters of the text from `first` on.
  void write(char* first) const {
    // From the right, two digits at a time: the decimals, the point, the
    // integer digits, the sign.
    char* position = first + length_;
    std::uint64_t rest = scaled_;
    int decimals = decimals_;
    for (; decimals >= 2; decimals -= 2, rest /= 100)
      position = writeTwoDigits(position, rest % 100);
    if (decimals == 1) {
      *--position = static_cast<char>('0' + rest % 10);
      rest /= 10;
    }
    *--position = '.';
    for (; rest >= 100; rest /= 100) position = writeTwoDigits(position, rest % 100);
    if (rest >= 10) {
      position = writeTwoDigits(position, rest);
    } else {
      *--position = static_cast<char>('0' + rest);
    }
    if (negative_) *--position = '-';
  }

 private:
  constexpr FixedPoint(bool negative, std::uint64_t scaled, int decimals)
      : scaled_(scaled), decimals_(decimals), negative_(negative) {
    // At least one integer digit before the point.
    const std::size_t digits = std::max(digitCount(scaled), static_cast<std::size_t>(decimals) + 1);
    length_ = (negative ? 1 : 0) + digits + 1;
  }

  // The decimal digits of a value, none for 0.
  static constexpr std::size_t digitCount(std::uint64_t value) {
    // floor(log10(2^bits)) from the bit width, one less where the value is
    // below that power of ten.
    const int bits = std::bit_width(value);
    const int guess = (bits * 1233) >> 12;
    return static_cast<std::size_t>(guess + (value >= kPowersOfTen[guess] ? 1 : 0));
  }
  static char* writeTwoDigits(char* end, std::uint64_t pair) {
    const char* digits = &kDigitPairs[2 * pair];
    end[-2] = digits[0];
    end[-1] = digits[1];
    return end - 2;
  }

  static constexpr std::uint64_t kPowersOfTen[20] = {1u,
                                                     10u,
                                                     100u,
                                                     1000u,
                                                     10000u,
                                                     100000u,
                                                     1000000u,
                                                     10000000u,
                                                     100000000u,
                                                     1000000000u,
                                                     10000000000u,
                                                     100000000000u,
                                                     1000000000000u,
                                                     10000000000000u,
                                                     100000000000000u,
                                                     1000000000000000u,
                                                     10000000000000000u,
                                                     100000000000000000u,
                                                     1000000000000000000u,
                                                     10000000000000000000u};
  static constexpr char kDigitPairs[201] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";

  std::uint64_t scaled_;  // the magnitude × 10^decimals, rounded
  int decimals_;
  bool negative_;
  std::size_t length_;
};

// Appends the text of `number`, with blanks in front up to `width`, to `text`,
// as much of it as there is room for.
template <std::size_t Capacity>
FixedText<Capacity>& AppendFixed(FixedText<Capacity>& text, const FixedPoint& number, int width) {
  text.append(number.blanksFor(width), ' ');
  if (number.length() <= text.room()) {
    number.write(text.extend(number.length()));
    return text;
  }
  char whole[FixedPoint::kMaxLength];
  number.write(whole);
  return text.append(std::string_view(whole, number.length()));
}

// Every digit of the value's finite decimal expansion: no exponent, no
// trailing zeros after the point, and no point for an integer.
std::string ExactDecimal(Extended value);

}  // namespace waldci
