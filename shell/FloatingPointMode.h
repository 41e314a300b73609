#pragma once

#include <cstdint>

namespace waldci {

// The x87 control word the program runs with: 64-bit significand, round to
// nearest (ties to even), every exception masked. The extended arithmetic of
// the calculation core raises invalid operation, division by zero and
// overflow itself, so no hardware trap can end the process.
inline constexpr std::uint16_t kProgramFpuControlWord = 0x037F;

// Resets the x87 unit and loads kProgramFpuControlWord. The SSE state is left
// alone. Does nothing on hardware without an x87 unit.
void SetProgramFloatingPointMode();

// The x87 control word in force, or 0 where there is no x87 unit.
std::uint16_t CurrentFpuControlWord();

}  // namespace waldci
