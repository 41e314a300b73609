#pragma once

#include <string>
#include <string_view>

namespace waldci::batch {

// A text as a message shows it, between single quotes: control characters
// escaped (a line feed as \n), and cut after 40 bytes with "..." so that a
// long field does not flood a message.
std::string QuotedText(std::string_view text);

// Why a row was not computed, in plain words naming each entry at fault: not
// a whole number, out of range, or below its minimum of 24 or 14. Both
// entries are looked at, so that one pass over the file shows every fault.
std::string NotComputedMessage(std::string_view sampleSizeText,
                               std::string_view observedNumberText);

// What an error row says: that the observed number exceeds the sample size,
// with the calculation's own message after it.
std::string ErrorMessage(std::string_view sampleSizeText, std::string_view observedNumberText,
                         std::string_view calculationMessage);

}  // namespace waldci::batch
