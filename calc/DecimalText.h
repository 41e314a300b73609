#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace waldci {

// A decimal number as data tools write it, read exactly: an optional sign,
// digits with at most one decimal mark (at least one digit in all), and an
// optional exponent ("e" or "E", an optional sign, digits): "200", "+200",
// "200.0", ".95", "2e2", "1e+05". Only the places of the digits are worked
// out, so no digit is rounded however many there are.
class DecimalText {
 public:
  // Nothing unless the whole text has that form.
  static std::optional<DecimalText> Read(std::string_view text, char decimalMark);

  bool negative() const { return negative_; }
  bool isZero() const { return significant_.empty(); }
  // The power of ten of the leading non-zero digit (2 for 123.4, -1 for
  // 0.5). Precondition: not zero.
  std::int64_t leadingPlace() const { return lastPlace_ + digitCount() - 1; }
  // The power of ten of the last non-zero digit (-1 for 123.4, 2 for 500).
  // Precondition: not zero.
  std::int64_t lastPlace() const { return lastPlace_; }
  // Whether the value is an integer.
  bool isWhole() const { return isZero() || lastPlace_ >= 0; }
  // Appends the significant digits, from the first to the last non-zero
  // one, without the mark: "1234" for 12.340.
  template <typename Text>
  void appendDigits(Text& text) const {
    for (const char c : significant_) {
      if (c >= '0' && c <= '9') text.append(1, c);
    }
  }
  // The magnitude, when the value is whole and its magnitude at most `limit`
  // (a limit below 10^18).
  std::optional<std::uint64_t> wholeMagnitude(std::uint64_t limit) const;
  // Multiplies the value by 10^power, exactly.
  void scaleByPowerOfTen(int power) { lastPlace_ += power; }
  // The double nearest to the value.
  double toDouble() const;

 private:
  // The significant digits, and the mark if it stands among them.
  std::int64_t digitCount() const;

  bool negative_ = false;
  // From the first to the last non-zero digit of the mantissa; empty for zero.
  std::string_view significant_;
  bool markInside_ = false;
  // The power of ten of the last significant digit.
  std::int64_t lastPlace_ = 0;
};

}  // namespace waldci
