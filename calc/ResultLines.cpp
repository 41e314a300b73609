#include "ResultLines.h"

#include <bit>
#include <initializer_list>
#include <string_view>

#include "DecimalFormat.h"
#include "Extended.h"

namespace waldci {

namespace {

constexpr std::size_t kPieceCapacity = 10;

// A text stored into a place of limited capacity keeps its first characters.
std::string keepFirst(std::string text, std::size_t capacity) {
  if (text.size() > capacity) text.resize(capacity);
  return text;
}

std::string join(std::initializer_list<std::string_view> parts) {
  std::size_t length = 0;
  for (std::string_view part : parts) length += part.size();
  std::string text;
  text.reserve(length);
  for (std::string_view part : parts) text += part;
  return text;
}

}  // namespace

std::string PercentText(SixByteReal value, int width) {
  // 100 × value in integers: at most 47 significant bits, so nothing is
  // rounded, and no floating-point step is needed.
  Extended::Parts percent;
  if (!value.isZero()) {
    const std::uint64_t significand = value.significand() * 100;
    const int shift = std::countl_zero(significand);
    percent = {value.sign(), significand << shift,
               value.exponent() - SixByteReal::kExponentBias - SixByteReal::kFractionBits - shift};
  }
  return FormatFixed(percent, width, 2);
}

void MakeReliabilityText(IntervalState& state, SixByteReal reliability) {
  state.ReliabilityText =
      keepFirst(PercentText(reliability, 6), IntervalState::kReliabilityTextCapacity);
}

ResultLines BuildResultLines(const IntervalState& state) {
  const std::string levelText = keepFirst(FormatInteger(state.ConfidenceLevel), kPieceCapacity);
  const std::string lowerText = keepFirst(PercentText(state.LowerBound, 7), kPieceCapacity);
  const std::string upperText = keepFirst(PercentText(state.UpperBound, 7), kPieceCapacity);
  const std::string proportionText =
      keepFirst(PercentText(state.SampleProportion, 7), kPieceCapacity);

  return {
      join({"Confidence level is: ", levelText, " %"}),
      join({"Confidence interval is: (", lowerText, "%  ;  ", upperText, "% )"}),
      join({"The reliability is ", state.ReliabilityText, "%"}),
      join({"Sample proportion is ", proportionText, "%"}),
      "Sample proportion plus or minus the reliability gives the confidence interval",
  };
}

}  // namespace waldci
