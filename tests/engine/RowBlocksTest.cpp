#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "RowBlocks.h"

namespace waldci::engine {
namespace {

// The blocks of any count of rows follow each other and cover every row once.
TEST(RowBlocks, CoverEveryRowOnceInOrder) {
  struct Case {
    std::size_t rows;
    unsigned jobs;
  };
  for (const Case& c : std::vector<Case>{
           {0, 8}, {1, 8}, {16383, 8}, {16384 * 3 + 5, 2}, {16384 * 3 + 5, 8}, {1000000, 7}}) {
    const std::size_t blocks = RowBlockCount(c.rows, c.jobs);
    EXPECT_GE(blocks, 1u);
    EXPECT_LE(blocks, c.jobs);
    std::size_t next = 0;
    for (std::size_t block = 0; block < blocks; ++block) {
      const RowBlock range = RowsOfBlock(c.rows, blocks, block);
      EXPECT_EQ(range.begin, next) << c.rows << " rows, block " << block;
      EXPECT_LE(range.begin, range.end);
      next = range.end;
    }
    EXPECT_EQ(next, c.rows) << c.rows << " rows";
  }
  // Small inputs stay on one thread.
  EXPECT_EQ(RowBlockCount(16383, 8), 1u);
  EXPECT_EQ(RowBlockCount(1000000, 0), 1u);
}

TEST(RowBlocks, EveryBlockRunsOnce) {
  std::vector<std::atomic<int>> runs(6);
  ForEachRowBlock(runs.size(), [&](std::size_t block) { ++runs[block]; });
  for (const std::atomic<int>& count : runs) EXPECT_EQ(count.load(), 1);
}

// A failure on a block's thread reaches the caller, the first block's first,
// once every block has ended.
TEST(RowBlocks, FailuresReachTheCaller) {
  std::atomic<int> ended = 0;
  try {
    ForEachRowBlock(4, [&](std::size_t block) {
      ++ended;
      if (block >= 2) throw std::runtime_error("block " + std::to_string(block));
    });
    FAIL() << "no failure raised";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "block 2");
  }
  EXPECT_EQ(ended.load(), 4);
}

TEST(RowBlocks, AtLeastOneProcessor) {
  EXPECT_GE(DefaultWorkers(), 1u);
}

}  // namespace
}  // namespace waldci::engine
