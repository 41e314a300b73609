#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "CompareMethods.h"
#include "FloatingPointMode.h"
#include "RArgument.h"
#include "RowBlocks.h"
#include "RowResult.h"

namespace waldci::r {

// The three arguments of a calculation, recycled to `rows`, and how strings
// among the entries are read.
struct RowArguments {
  const RArgument& sampleSize;
  const RArgument& observedNumber;
  const RArgument& level;
  std::size_t rows = 0;
  bool asTyped = false;
};

// The level of each row, each distinct value read once: a column of levels
// is one value, or holds few, and a number's level is read from its text.
class LevelReader {
 public:
  explicit LevelReader(const RArgument& levels) : levels_(&levels) {}
  LevelValue read(std::size_t row);

 private:
  static constexpr std::size_t kRemembered = 8;
  struct Known {
    std::size_t row;  // where the value was first read
    LevelValue value;
  };
  const RArgument* levels_;
  std::array<Known, kRemembered> known_{};
  std::size_t count_ = 0;
  std::size_t next_ = 0;  // the place to forget next once all are taken
};

// The first level that is not a level, or, unless `otherLevels`, that has
// no tabled z, in the core's words with the place of a level among several;
// missing levels make rows of their own and are passed over.
std::optional<std::string> FindLevelProblem(const RArgument& levels, bool otherLevels);

// Computes every row as waldci-batch computes a record, in `blocks` blocks
// of consecutive rows, each on a thread of its own, and hands each row's
// result to use(block, row, result, mode) on that thread, in the program's
// floating-point mode (`mode`). `use` must not call R.
template <typename Use>
void ComputeRows(const RowArguments& arguments, std::span<const CompareMethod> compare,
                 Alternative alternative, std::size_t blocks, Use&& use) {
  engine::ForEachRowBlock(blocks, [&](std::size_t block) {
    const FloatingPointModeGuard mode;
    LevelReader levels(arguments.level);
    const engine::RowBlock range = engine::RowsOfBlock(arguments.rows, blocks, block);
    for (std::size_t row = range.begin; row < range.end; ++row) {
      use(block, row,
          engine::ComputeRow(arguments.sampleSize.entry(row, arguments.asTyped),
                             arguments.observedNumber.entry(row, arguments.asTyped),
                             levels.read(row), compare, mode, alternative),
          mode);
    }
  });
}

}  // namespace waldci::r
