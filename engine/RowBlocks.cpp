#include "RowBlocks.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

#include "WorkerCount.h"

namespace waldci::engine {

namespace {

// Rows below which one more thread is not worth starting: some 5 ms of work.
constexpr std::size_t kRowsPerBlock = 16384;

}  // namespace

std::size_t RowBlockCount(std::size_t rows, unsigned jobs) {
  return std::clamp<std::size_t>(rows / kRowsPerBlock, 1, std::max(jobs, 1u));
}

RowBlock RowsOfBlock(std::size_t rows, std::size_t blocks, std::size_t block) {
  return {rows * block / blocks, rows * (block + 1) / blocks};
}

void ForEachRowBlock(std::size_t blocks, const std::function<void(std::size_t block)>& work) {
  std::vector<std::exception_ptr> failures(blocks);
  const auto run = [&](std::size_t block) {
    try {
      work(block);
    } catch (...) {
      failures[block] = std::current_exception();
    }
  };
  // std::thread rather than std::jthread, which the web build's standard
  // library lacks; joined however starting one ends.
  std::vector<std::thread> threads;
  threads.reserve(blocks);
  try {
    for (std::size_t block = 1; block < blocks; ++block) threads.emplace_back(run, block);
    run(0);
  } catch (...) {
    for (std::thread& thread : threads) thread.join();
    throw;
  }
  for (std::thread& thread : threads) thread.join();
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

unsigned DefaultWorkers() {
  return csv::WorkersForLoad(csv::CurrentProcessorLoad());
}

}  // namespace waldci::engine
