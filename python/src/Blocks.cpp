#include "Blocks.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

namespace waldci::python {

namespace {

// Rows below which one more thread is not worth starting: some 5 ms of work.
constexpr std::size_t kRowsPerBlock = 16384;

}  // namespace

std::size_t BlockCount(std::size_t rows, unsigned jobs) {
  return std::clamp<std::size_t>(rows / kRowsPerBlock, 1, std::max(jobs, 1u));
}

BlockRows RowsOfBlock(std::size_t rows, std::size_t blocks, std::size_t block) {
  return {rows * block / blocks, rows * (block + 1) / blocks};
}

void ForEachBlock(std::size_t blocks, const std::function<void(std::size_t block)>& work) {
  std::vector<std::exception_ptr> failures(blocks);
  const auto run = [&](std::size_t block) {
    try {
      work(block);
    } catch (...) {
      failures[block] = std::current_exception();
    }
  };
  {
    std::vector<std::jthread> threads;
    threads.reserve(blocks);
    for (std::size_t block = 1; block < blocks; ++block) threads.emplace_back(run, block);
    run(0);
  }
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

}  // namespace waldci::python
