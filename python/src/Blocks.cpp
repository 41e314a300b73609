#include "Blocks.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "RunOptions.h"

namespace waldci::python {

namespace {

// How often the waiting thread asks whether to stop: often enough that
// Ctrl+C answers within a tenth of a second.
constexpr std::chrono::milliseconds kStopQuestionInterval{20};

}  // namespace

BlockPlan PlanBlocks(std::size_t rows, unsigned jobs) {
  // Threads only where the rows make more than one block, and the
  // processors asked about only then.
  const bool threaded = engine::RowBlockCount(rows, engine::kMaxJobs) > 1;
  if (threaded && jobs == 0) jobs = engine::DefaultWorkers();
  return {rows, engine::RowBlockCount(rows, jobs), threaded};
}

bool RunBlocks(const BlockPlan& plan,
               const std::function<void(std::size_t block, const StopFlag& stop)>& work,
               const std::function<bool()>& shouldStop) {
  StopFlag stop;
  std::vector<std::exception_ptr> failures(plan.blocks);
  std::mutex mutex;
  std::condition_variable finished;
  std::size_t running = plan.blocks;
  const auto run = [&](std::size_t block) {
    try {
      work(block, stop);
    } catch (...) {
      failures[block] = std::current_exception();
    }
    const std::lock_guard lock(mutex);
    --running;
    finished.notify_one();
  };
  if (!plan.threaded) {
    for (std::size_t block = 0; block < plan.blocks; ++block) run(block);
  } else {
    std::vector<std::jthread> threads;
    threads.reserve(plan.blocks);
    for (std::size_t block = 0; block < plan.blocks; ++block) threads.emplace_back(run, block);
    std::unique_lock lock(mutex);
    while (!finished.wait_for(lock, kStopQuestionInterval, [&] { return running == 0; })) {
      if (stop.raised()) continue;
      lock.unlock();
      if (shouldStop()) stop.raise();
      lock.lock();
    }
  }
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
  return !stop.raised();
}

}  // namespace waldci::python
