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

// Every character is a digit; too many of them only puts the number out of
// range.
template <typename IsDigit>
bool allDigits(std::string_view digits, IsDigit isDigit) {
  if (digits.empty()) return false;
  for (char c : digits) {
    if (!isDigit(c)) return false;
  }
  return true;
}

EntryValue readHexadecimal(std::string_view digits) {
  const auto isHex = [](char c) { return hexDigitValue(c) >= 0; };
  if (!allDigits(digits, isHex)) return EntryValue::Faulty(EntryFault::NotWhole);
  std::uint32_t value = 0;
  for (char c : digits) {
    // A ninth significant digit would shift bits out of the 32-bit pattern.
    if (value > 0x0FFFFFFF) return EntryValue::Faulty(EntryFault::OutOfRange);
    value = value * 16 + static_cast<std::uint32_t>(hexDigitValue(c));
  }
  return EntryValue::Of(static_cast<std::int32_t>(value));
}

EntryValue readDecimal(std::string_view digits, bool negative) {
  const int sign = negative ? -1 : 1;
  if (!allDigits(digits, isDecimalDigit)) return EntryValue::Faulty(EntryFault::NotWhole);
  std::uint32_t magnitude = 0;
  for (char c : digits) {
    if (magnitude > 214748364) return EntryValue::Faulty(EntryFault::OutOfRange, sign);
    magnitude = magnitude * 10 + static_cast<std::uint32_t>(c - '0');
  }
  // -2147483648 is refused too: the magnitude limit is the same for both signs.
  if (magnitude > static_cast<std::uint32_t>(kLargestEntry)) {
    return EntryValue::Faulty(EntryFault::OutOfRange, sign);
  }
  const auto value = static_cast<std::int32_t>(magnitude);
  return EntryValue::Of(negative ? -value : value);
}

}  // namespace

EntryValue ReadTypedEntry(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size()) return EntryValue::Faulty(EntryFault::Empty);

  bool negative = false;
  if (text[i] == '$') return readHexadecimal(text.substr(i + 1));
  if (text[i] == '-' || text[i] == '+') {
    negative = text[i] == '-';
    ++i;
  }
  return readDecimal(text.substr(i), negative);
}

}  // namespace waldci
