/*
 * Finds a confidence level's critical value by exact match in LevelTable, and throws
 * UnknownLevelError when no row matches.
 */
#include "LevelTable.h"

#include "Errors.h"

namespace waldci {

SixByteReal ZValueForLevel(std::int32_t level) {
  for (const LevelEntry& entry : LevelTable) {
    if (entry.level == level) return entry.zValue;
  }
  throw UnknownLevelError(level);
}

}  // namespace waldci
