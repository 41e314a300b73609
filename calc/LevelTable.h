#pragma once

#include <array>
#include <cstdint>

#include "Errors.h"
#include "SixByteReal.h"

namespace waldci {

// A confidence level in percent and its two-sided critical value of the
// standard normal distribution, held as the nearest six-byte real.
struct LevelEntry {
  std::int32_t level;
  SixByteReal zValue;
};

// 1.645, 1.96 and 2.576 for 90, 95 and 99 %.
inline constexpr std::array<LevelEntry, 3> LevelTable{{
    {90, {{0x81, 0xF6, 0x28, 0x5C, 0x8F, 0x52}}},
    {95, {{0x81, 0x14, 0xAE, 0x47, 0xE1, 0x7A}}},
    {99, {{0x82, 0xA0, 0x1A, 0x2F, 0xDD, 0x24}}},
}};

// The critical value for a level of the table; raises UnknownLevelError
// otherwise. Inline, so that the value is copied into its place as a whole.
inline SixByteReal ZValueForLevel(std::int32_t level) {
  for (const LevelEntry& entry : LevelTable) {
    if (entry.level == level) return entry.zValue;
  }
  throw UnknownLevelError(level);
}

}  // namespace waldci
