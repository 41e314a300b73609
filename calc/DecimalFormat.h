#pragma once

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

  // The length of the text without blanks: "-", digits, "." and decimals.
  std::size_t length() const { return length_; }
  // The blanks in front that make the text `width` characters long; a longer
  // text gets none and stays whole.
  std::size_t blanksFor(int width) const {
    return width > static_cast<int>(length_) ? static_cast<std::size_t>(width) - length_ : 0;
  }
  // Writes the length() characters of the text from `first` on.
  void write(char* first) const;

 private:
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

// The plain decimal form of the integer, "-" in front when negative.
std::string FormatInteger(std::int32_t value);

// Every digit of the value's finite decimal expansion: no exponent, no
// trailing zeros after the point, and no point for an integer.
std::string ExactDecimal(Extended value);

}  // namespace waldci
