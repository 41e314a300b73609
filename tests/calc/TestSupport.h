#pragma once

#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "Calculation.h"
#include "DecimalFormat.h"
#include "EntryReading.h"
#include "FixedText.h"
#include "SixByteReal.h"

namespace waldci {

// "7F C3 F5 28 5C 0F": bytes 0 to 5 in hexadecimal.
inline SixByteReal FromHex(std::string_view text) {
  SixByteReal value;
  std::istringstream in{std::string(text)};
  for (auto& byte : value.bytes) {
    unsigned int b = 0;
    in >> std::hex >> b;
    byte = static_cast<std::uint8_t>(b);
  }
  return value;
}

inline std::string ToHex(const SixByteReal& value) {
  std::string text;
  char buffer[4];
  for (auto byte : value.bytes) {
    std::snprintf(buffer, sizeof buffer, "%02X", byte);
    if (!text.empty()) text += ' ';
    text += buffer;
  }
  return text;
}

// The text of FixedPoint with blanks in front up to `width`, as a place in a
// line of ample room receives it.
inline std::string FormatFixed(Extended value, int width, int decimals) {
  FixedText<64> text;
  AppendFixed(text, FixedPoint(value.decompose(), decimals), width);
  return std::string(text.view());
}

inline std::string Exact(const SixByteReal& value) {
  return ExactDecimal(WidenSixByteReal(value));
}

// The calculation of two entry texts as typed into the window.
inline IntervalOutcome ComputeTyped(IntervalState& state, std::string_view sampleSizeText,
                                    std::string_view observedNumberText) {
  return ComputeInterval(state, ReadTypedEntry(sampleSizeText), ReadTypedEntry(observedNumberText));
}

// The same, and the reliability text when the interval was computed, as a
// press of "OK?" makes it, without raising.
inline IntervalOutcome CalculateTyped(IntervalState& state, std::string_view sampleSizeText,
                                      std::string_view observedNumberText) {
  const IntervalOutcome outcome = ComputeTyped(state, sampleSizeText, observedNumberText);
  if (outcome.computed()) MakeReliabilityText(state, outcome.reliability);
  return outcome;
}

// The state after the window's example, 200 and 56 at 95 %, as a press of
// "OK?" leaves it; a later calculation that stops shows in what it keeps.
inline IntervalState StateAfterTheExample() {
  IntervalState state;
  state.ConfidenceLevel = 95;
  CalculateTyped(state, "200", "56");
  return state;
}

// GoogleTest prints texts of fixed capacity as texts.
template <std::size_t Capacity>
void PrintTo(const FixedText<Capacity>& text, std::ostream* os) {
  *os << '"' << text.view() << '"';
}

// GoogleTest prints six-byte reals as their bytes and exact value.
inline void PrintTo(const SixByteReal& value, std::ostream* os) {
  *os << ToHex(value) << " (" << Exact(value) << ")";
}

}  // namespace waldci
