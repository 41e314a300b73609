/*
 * Puts into words why a row has no interval. Each entry text is read again with ReadTypedEntry,
 * the reading the calculation uses, so the message agrees with the outcome. NotComputedMessage
 * examines the two entries separately and joins their faults, while ErrorMessage compares them
 * with each other. Entry texts that could not be read are shown through QuotedText.
 */
#include "RowMessage.h"

#include <cstdint>
#include <optional>

#include "ComputeInterval.h"
#include "DecimalFormat.h"
#include "EntryReading.h"

namespace waldci::batch {

namespace {

std::optional<std::int32_t> typedInteger(std::string_view text) {
  const EntryValue value = ReadTypedEntry(text);
  if (value.fault != EntryFault::None) return std::nullopt;
  return value.value;
}

// An empty text fails, so a lone "-" or "$" does not pass for an integer.
bool allOf(std::string_view text, bool (*accept)(char)) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!accept(c)) return false;
  }
  return true;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isHexDigit(char c) {
  return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The written form of an integer that the entry reading refused: digits after
// leading blanks and a sign, or hexadecimal digits after a dollar sign; such
// a text was refused for its size alone.
bool looksLikeInteger(std::string_view text) {
  // A text of blanks alone gives npos, which remove_prefix must not receive; the minimum then
  // removes the whole text.
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  if (text.starts_with('$')) return allOf(text.substr(1), isHexDigit);
  if (text.starts_with('-') || text.starts_with('+')) text.remove_prefix(1);
  return allOf(text, isDigit);
}

// What is wrong with one entry, or nothing.
std::string entryProblem(std::string_view name, std::string_view text, std::int32_t minimum) {
  const std::optional<std::int32_t> value = typedInteger(text);
  if (value) {
    // An empty string means no fault; NotComputedMessage relies on this when it joins the two
    // parts.
    if (*value >= minimum) return {};
    return std::string(name) + " " + FormatInteger(*value) + " is below the minimum of " +
           FormatInteger(minimum);
  }
  // Tested before the spelling, which would call an empty text "not a whole number".
  if (text.find_first_not_of(' ') == std::string_view::npos) return std::string(name) + " is empty";
  // For example, 3000000000 does not fit 32 bits and "is out of range", while 25.0 "is not a whole
  // number".
  const char* fault = looksLikeInteger(text) ? " is out of range" : " is not a whole number";
  return std::string(name) + " " + QuotedText(text) + fault;
}

}  // namespace

std::string QuotedText(std::string_view text) {
  constexpr std::size_t kShownBytes = 40;
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  std::string shown = "'";
  // The limit counts bytes of the input, so escapes can make the shown text longer than 40.
  for (std::size_t i = 0; i < text.size() && i < kShownBytes; ++i) {
    // Unsigned, because a negative char from a byte above 0x7F would count as a control character
    // and index the digit table below zero.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      // Byte 0x1B becomes \x1B: the high four bits pick the first digit, the low four the second.
      shown.append("\\x").append(1, kHexDigits[c >> 4]).append(1, kHexDigits[c & 0x0F]);
    } else {
      shown += static_cast<char>(c);
    }
  }
  if (text.size() > kShownBytes) shown += "...";
  return shown + "'";
}

std::string NotComputedMessage(std::string_view sampleSizeText,
                               std::string_view observedNumberText) {
  std::string message = entryProblem("sample size", sampleSizeText, kMinimumSampleSize);
  const std::string observed =
      entryProblem("observed number", observedNumberText, kMinimumObservedNumber);
  // " and " appears only between two faults; with one fault its text stands alone.
  if (!observed.empty()) message += message.empty() ? observed : " and " + observed;
  return message;
}

std::string ErrorMessage(std::string_view sampleSizeText, std::string_view observedNumberText,
                         std::string_view calculationMessage) {
  const std::optional<std::int32_t> sampleSize = typedInteger(sampleSizeText);
  const std::optional<std::int32_t> observedNumber = typedInteger(observedNumberText);
  // Unless both entries can be read and the observed number is the larger, the calculation's
  // message passes through unchanged. Entries 24 and 25 give "observed number 25 exceeds the
  // sample size 24", with that message in parentheses.
  if (!sampleSize || !observedNumber || *observedNumber <= *sampleSize) {
    return std::string(calculationMessage);
  }
  return "observed number " + FormatInteger(*observedNumber) + " exceeds the sample size " +
         FormatInteger(*sampleSize) + " (" + std::string(calculationMessage) + ")";
}

}  // namespace waldci::batch
