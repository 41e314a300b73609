#pragma once

#include <array>
#include <string>

#include "IntervalState.h"
#include "SixByteReal.h"

namespace waldci {

// The five result texts, top to bottom, in single-byte characters.
using ResultLines = std::array<std::string, 5>;

// 100 × value with two decimals, blanks in front up to `width`: a number as the
// result lines show it. The product is exact in extended precision.
std::string PercentText(SixByteReal value, int width);

// Stores 100 × reliability, width 6 with 2 decimals, in state.ReliabilityText.
void MakeReliabilityText(IntervalState& state, SixByteReal reliability);

// The level, the interval, the reliability and the proportion as the window
// shows them. Reads the state and changes nothing in it.
ResultLines BuildResultLines(const IntervalState& state);

}  // namespace waldci
