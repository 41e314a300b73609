#pragma once

#include <cstdint>

namespace waldci::test_support {

// The x87 control word in force, or 0 where there is no x87 unit.
std::uint16_t CurrentFpuControlWord();

// The SSE control and status register, or 0 where there is none.
std::uint32_t CurrentSseControl();

}  // namespace waldci::test_support
