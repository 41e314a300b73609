#pragma once

#include <cstddef>
#include <functional>

namespace waldci::engine {

// Into how many blocks of consecutive rows to cut `rows` for at most `jobs`
// threads: one for small inputs, where starting a thread costs more than it
// gains.
std::size_t RowBlockCount(std::size_t rows, unsigned jobs);

// Block `block` of `blocks`: its first row and the row after its last.
struct RowBlock {
  std::size_t begin;
  std::size_t end;
};
RowBlock RowsOfBlock(std::size_t rows, std::size_t blocks, std::size_t block);

// Runs work(block) for every block, each on a thread of its own (the first
// on the calling one), and returns once all are done. What a block raised is
// raised again here, the first block's first, so that no exception leaves
// its thread.
void ForEachRowBlock(std::size_t blocks, const std::function<void(std::size_t block)>& work);

// The threads a run takes when not told how many: one for each processor
// this process may use that other work leaves it (csv::WorkersForLoad).
unsigned DefaultWorkers();

}  // namespace waldci::engine
