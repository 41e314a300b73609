#include "EntryReading.h"

#include "Errors.h"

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

std::int32_t readHexadecimal(std::string_view digits, std::string_view text) {
  if (digits.empty()) throw ConversionError(text);
  std::uint32_t value = 0;
  for (char c : digits) {
    const int digit = hexDigitValue(c);
    // A ninth significant digit would shift bits out of the 32-bit pattern.
    if (digit < 0 || value > 0x0FFFFFFF) throw ConversionError(text);
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return static_cast<std::int32_t>(value);
}

std::int32_t readDecimal(std::string_view digits, bool negative, std::string_view text) {
  if (digits.empty()) throw ConversionError(text);
  std::uint32_t magnitude = 0;
  for (char c : digits) {
    if (!isDecimalDigit(c) || magnitude > 214748364) throw ConversionError(text);
    magnitude = magnitude * 10 + static_cast<std::uint32_t>(c - '0');
  }
  // -2147483648 is refused too: the magnitude limit is the same for both signs.
  if (magnitude > 2147483647u) throw ConversionError(text);
  const auto value = static_cast<std::int32_t>(magnitude);
  return negative ? -value : value;
}

}  // namespace

std::int32_t ReadEntryInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size()) throw ConversionError(text);

  bool negative = false;
  if (text[i] == '$') return readHexadecimal(text.substr(i + 1), text);
  if (text[i] == '-' || text[i] == '+') {
    negative = text[i] == '-';
    ++i;
  }
  return readDecimal(text.substr(i), negative, text);
}

}  // namespace waldci
