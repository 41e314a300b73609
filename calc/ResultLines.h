#pragma once

#include <cstddef>
#include <string_view>

#include "DecimalFormat.h"
#include "FixedText.h"
#include "IntervalState.h"
#include "SixByteReal.h"

namespace waldci {

// The place of each number in a result line.
inline constexpr std::size_t kPieceCapacity = 10;

// 100 × value rounded to two decimals, as the result lines show it. The
// product is exact.
FixedPoint Percent(SixByteReal value);

// Its digits without blanks.
FixedText<FixedPoint::kMaxLength> PercentDigits(SixByteReal value);

// Stores 100 × reliability, width 6 with 2 decimals, in state.ReliabilityText.
void MakeReliabilityText(IntervalState& state, SixByteReal reliability);

// The text MakeReliabilityText stores, without its leading blanks.
FixedText<IntervalState::kReliabilityTextCapacity> ReliabilityDigits(SixByteReal reliability);

// The five result texts, top to bottom, in single-byte characters. Each line
// has a place as long as the places of its parts together, so joining never
// cuts one; the fifth line is always the same text.
class ResultLines {
 public:
  static constexpr std::size_t kCount = 5;
  static constexpr std::string_view kFifthLine =
      "Sample proportion plus or minus the reliability gives the confidence interval";

  static constexpr std::size_t size() { return kCount; }
  // Lines 0 to 4; each view lives as long as this object.
  std::string_view operator[](std::size_t line) const;

  friend bool operator==(const ResultLines&, const ResultLines&) = default;

 private:
  friend ResultLines BuildResultLines(const IntervalState& state);

  FixedText<33> level_;
  FixedText<54> interval_;
  FixedText<27> reliability_;
  FixedText<32> proportion_;
};

// The level, the interval, the reliability and the proportion as the window
// shows them. Reads the state and changes nothing in it.
ResultLines BuildResultLines(const IntervalState& state);

// What the window does once a calculation computed: stores the
// reliability's text in the state (MakeReliabilityText), then builds the
// five lines from it.
ResultLines MakeResultLines(IntervalState& state, SixByteReal reliability);

}  // namespace waldci
