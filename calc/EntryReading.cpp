#include "EntryReading.h"

namespace waldci {

namespace {

bool isDecimalDigit(char c) {
  return c >= '0' && c <= '9';
}

int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<std::int32_t> readHexadecimal(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : digits) {
    const int digit = hexDigitValue(c);
    // A ninth significant digit would shift bits out of the 32-bit pattern.
    if (digit < 0 || value > 0x0FFFFFFF) return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> readDecimal(std::string_view digits, bool negative) {
  if (digits.empty()) return std::nullopt;
  std::uint32_t magnitude = 0;
  for (char c : digits) {
    if (!isDecimalDigit(c) || magnitude > 214748364) return std::nullopt;
    magnitude = magnitude * 10 + static_cast<std::uint32_t>(c - '0');
  }
  // -2147483648 is refused too: the magnitude limit is the same for both signs.
  if (magnitude > 2147483647u) return std::nullopt;
  const auto value = static_cast<std::int32_t>(magnitude);
  return negative ? -value : value;
}

}  // namespace

std::optional<std::int32_t> ReadEntryInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size()) return std::nullopt;

  bool negative = false;
  if (text[i] == '$') return readHexadecimal(text.substr(i + 1));
  if (text[i] == '-' || text[i] == '+') {
    negative = text[i] == '-';
    ++i;
  }
  return readDecimal(text.substr(i), negative);
}

}  // namespace waldci
