#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

#include "RowBlocks.h"

namespace waldci::python {

using BlockRows = engine::RowBlock;

// How the rows of a call are cut into blocks of consecutive rows, one per
// thread (as the engine cuts them), and whether they run on threads at all:
// an input too small for a second block runs on the calling thread, where
// starting a thread costs more than it gains.
struct BlockPlan {
  std::size_t rows = 0;
  std::size_t blocks = 1;
  bool threaded = false;

  BlockRows rowsOf(std::size_t block) const { return engine::RowsOfBlock(rows, blocks, block); }
};

// The plan for `rows` rows on at most `jobs` threads; 0 for as many as the
// engine chooses from the processors other work leaves.
BlockPlan PlanBlocks(std::size_t rows, unsigned jobs);

// Set once the blocks are to stop; a block looks now and then and returns
// early, leaving its rows unfinished.
class StopFlag {
 public:
  bool raised() const { return raised_.load(std::memory_order_relaxed); }
  void raise() { raised_.store(true, std::memory_order_relaxed); }

 private:
  std::atomic<bool> raised_{false};
};

// Runs work(block, stop) for every block of the plan. When the plan is
// threaded, each block runs on a thread of its own while the calling thread
// waits, asking shouldStop() every few hundredths of a second; once it says
// yes, the blocks are told to stop. Returns whether every block ran to its
// end, once none runs any more. What a block raised is raised again here,
// the first block's first.
bool RunBlocks(const BlockPlan& plan,
               const std::function<void(std::size_t block, const StopFlag& stop)>& work,
               const std::function<bool()>& shouldStop);

}  // namespace waldci::python
