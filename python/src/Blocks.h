#pragma once

#include <cstddef>
#include <functional>

namespace waldci::python {

// Into how many blocks of consecutive rows to cut `rows` for at most `jobs`
// threads: one for small inputs, where starting threads costs more than it
// gains.
std::size_t BlockCount(std::size_t rows, unsigned jobs);

// Block `block` of `blocks`: its first row and the row after its last.
struct BlockRows {
  std::size_t begin;
  std::size_t end;
};
BlockRows RowsOfBlock(std::size_t rows, std::size_t blocks, std::size_t block);

// Runs work(block) for every block, each on a thread of its own (the first
// on the calling one), and returns once all are done. What a block raised is
// raised again here, the first block's first.
void ForEachBlock(std::size_t blocks, const std::function<void(std::size_t block)>& work);

}  // namespace waldci::python
