#include "DecimalText.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "FloatingPointMode.h"

namespace waldci {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Far beyond any place that matters, and far from overflowing when digit
// counts are added to it.
constexpr std::int64_t kExponentCap = std::int64_t{1} << 40;

}  // namespace

std::optional<DecimalText> DecimalText::Read(std::string_view text, char decimalMark) {
  DecimalText number;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    number.negative_ = text[i] == '-';
    ++i;
  }
  const std::size_t mantissaStart = i;
  std::size_t mark = std::string_view::npos;
  for (; i < text.size(); ++i) {
    if (isDigit(text[i])) continue;
    if (text[i] == decimalMark && mark == std::string_view::npos) {
      mark = i;
      continue;
    }
    break;
  }
  const std::string_view mantissa = text.substr(mantissaStart, i - mantissaStart);
  if (mantissa.size() == (mark == std::string_view::npos ? 0u : 1u)) return std::nullopt;

  std::int64_t exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      negativeExponent = text[i] == '-';
      ++i;
    }
    const std::size_t exponentStart = i;
    for (; i < text.size() && isDigit(text[i]); ++i) {
      exponent = std::min(exponent * 10 + (text[i] - '0'), kExponentCap);
    }
    if (i == exponentStart) return std::nullopt;
    if (negativeExponent) exponent = -exponent;
  }
  if (i != text.size()) return std::nullopt;

  const char notSignificant[] = {'0', decimalMark};
  const std::string_view zeroOrMark(notSignificant, sizeof notSignificant);
  const std::size_t first = mantissa.find_first_not_of(zeroOrMark);
  if (first == std::string_view::npos) return number;  // zero
  const std::size_t last = mantissa.find_last_not_of(zeroOrMark);
  number.significant_ = mantissa.substr(first, last - first + 1);
  const std::size_t markInMantissa =
      mark == std::string_view::npos ? mantissa.size() : mark - mantissaStart;
  number.markInside_ = markInMantissa > first && markInMantissa < last;
  // Places count from the mark: the digit just before it has place 0.
  const auto place = [&](std::size_t index) {
    const auto at = static_cast<std::int64_t>(index);
    const auto markAt = static_cast<std::int64_t>(markInMantissa);
    return at < markAt ? markAt - 1 - at : markAt - at;
  };
  number.lastPlace_ = place(last) + exponent;
  return number;
}

std::int64_t DecimalText::digitCount() const {
  return static_cast<std::int64_t>(significant_.size()) - (markInside_ ? 1 : 0);
}

std::optional<std::uint64_t> DecimalText::wholeMagnitude(std::uint64_t limit) const {
  if (isZero()) return 0;
  // 10^18 fits a 64-bit word with room for one more digit step.
  if (!isWhole() || leadingPlace() > 17) return std::nullopt;
  std::uint64_t magnitude = 0;
  for (char c : significant_) {
    if (isDigit(c)) magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
  }
  for (std::int64_t place = 0; place < lastPlace_; ++place) magnitude *= 10;
  if (magnitude > limit) return std::nullopt;
  return magnitude;
}

double DecimalText::toDouble() const {
  if (isZero()) return negative_ ? -0.0 : 0.0;
  // The digits as one integer with an exponent: no decimal mark, so the C
  // library's locale cannot change how the text reads. strtod rounds
  // correctly however many digits there are.
  std::string text = negative_ ? "-" : "";
  for (char c : significant_) {
    if (isDigit(c)) text += c;
  }
  text += 'e';
  text += std::to_string(lastPlace_);
  // strtod rounds as the floating-point mode says, which a library of the
  // process may have changed.
  const FloatingPointModeGuard mode;
  return std::strtod(text.c_str(), nullptr);
}

}  // namespace waldci
