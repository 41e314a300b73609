#pragma once

#include <cstddef>

namespace waldci {

// The longest text of a double: "-2.2250738585072014e-308".
inline constexpr std::size_t kShortestDoubleMaxLength = 24;

// Writes the shortest text that reads back as the same finite double, as
// std::to_chars(first, last, value) writes it: the fewest significant digits
// that do, the nearest such number to the value, in fixed or scientific
// notation, whichever is shorter (fixed on a tie). Writes at most
// kShortestDoubleMaxLength characters from `first`; returns their end.
char* WriteShortestDouble(char* first, double value);

// The same text found with snprintf and strtod in the "C" locale, for a
// standard library without the floating-point std::to_chars (libc++ before
// version 14, as in emscripten 3.1): WriteShortestDouble uses it there.
char* WriteShortestDoubleByPrintf(char* first, double value);

}  // namespace waldci
