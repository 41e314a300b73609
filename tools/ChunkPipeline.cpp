#include "ChunkPipeline.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "OutputStream.h"

namespace waldci::batch {

namespace {

// Chunks under way at once, and the input bytes they may hold together: with
// the longest output a row can have, about 40 MiB of memory at most.
constexpr std::size_t kMaxChunksInFlight = 24;
constexpr std::size_t kMaxBytesInFlight = std::size_t{4} << 20;
// A chunk that once held a long record gives its memory back.
constexpr std::size_t kKeptCapacity = std::size_t{2} << 20;

// Writes a processed chunk; true when it reported a skipped record.
bool writeChunk(const Chunk& chunk, std::FILE* output, std::FILE* errors) {
  WriteText(output, chunk.output);
  if (!chunk.errors.empty()) {
    std::fwrite(chunk.errors.data(), 1, chunk.errors.size(), errors);
  }
  if (chunk.flushAfter) FinishOutput(output);
  return chunk.skipped;
}

void releaseMemory(std::string& text) {
  if (text.capacity() > kKeptCapacity) std::string().swap(text);
}

bool runHere(ChunkSplitter& splitter, ChunkProcessor processor, std::size_t chunkBytes,
             std::FILE* output, std::FILE* errors) {
  bool skipped = false;
  Chunk chunk;
  while (splitter.next(chunk, chunkBytes)) {
    processor.process(chunk);
    skipped |= writeChunk(chunk, output, errors);
    releaseMemory(chunk.input);
    releaseMemory(chunk.output);
  }
  return skipped;
}

// The chunks between the splitter and the processing threads. The splitter
// fills free chunks in input order; any processing thread takes the next
// filled one. Whichever thread finds the oldest chunk done writes it out,
// and the ones after it that are done too, while it still runs: a separate
// writing thread would have to be woken and scheduled, and while it waits
// for a core the chunks it holds keep the splitter and every other thread
// waiting.
class ChunkQueue {
 public:
  ChunkQueue(std::size_t count, std::FILE* output, std::FILE* errors)
      : chunks_(count), output_(output), errors_(errors) {
    for (Slot& slot : chunks_) free_.push_back(&slot);
  }

  struct Slot {
    Chunk chunk;
    bool done = false;
  };

  // A free chunk for the splitter; nothing once the run stops.
  Slot* takeFree() {
    std::unique_lock lock(mutex_);
    freed_.wait(lock, [&] { return !free_.empty() || stopped_; });
    if (stopped_) return nullptr;
    Slot* slot = free_.back();
    free_.pop_back();
    return slot;
  }

  void giveBack(Slot* slot) {
    std::lock_guard lock(mutex_);
    free_.push_back(slot);
  }

  // Queues a filled chunk, once the bytes under way leave room for it. A
  // chunk without work is done at once, and may be written out here.
  bool submit(Slot* slot) {
    const std::size_t bytes = slot->chunk.input.size();
    std::unique_lock lock(mutex_);
    freed_.wait(lock, [&] {
      return stopped_ || bytesInFlight_ == 0 || bytesInFlight_ + bytes <= kMaxBytesInFlight;
    });
    if (stopped_) return false;
    bytesInFlight_ += bytes;
    slot->done = false;
    inOrder_.push_back(slot);
    const bool needsWork = !slot->chunk.input.empty() || slot->chunk.passedOverReason != nullptr;
    if (needsWork) {
      toProcess_.push_back(slot);
      workReady_.notify_one();
    } else {
      slot->done = true;
      writeDone(lock);
    }
    return !stopped_;
  }

  // No more chunks will come.
  void finishInput() {
    std::lock_guard lock(mutex_);
    inputFinished_ = true;
    workReady_.notify_all();
  }

  // The next chunk to process; nothing when there is no more work.
  Slot* takeWork() {
    std::unique_lock lock(mutex_);
    workReady_.wait(lock, [&] { return !toProcess_.empty() || inputFinished_ || stopped_; });
    if (toProcess_.empty() || stopped_) return nullptr;
    Slot* slot = toProcess_.front();
    toProcess_.pop_front();
    return slot;
  }

  void markDone(Slot* slot) {
    std::unique_lock lock(mutex_);
    slot->done = true;
    writeDone(lock);
  }

  // Once every thread has left: whether a written chunk reported a skipped
  // record; raises what the output raised.
  bool finish() {
    if (writeFailure_) std::rethrow_exception(writeFailure_);
    return skipped_;
  }

 private:
  // Writes the chunks that are done from the oldest on, unless another
  // thread is at it: that one then also writes what became done meanwhile.
  void writeDone(std::unique_lock<std::mutex>& lock) {
    if (writing_) return;
    writing_ = true;
    while (!stopped_ && !inOrder_.empty() && inOrder_.front()->done) {
      Slot* slot = inOrder_.front();
      inOrder_.pop_front();
      const std::size_t bytes = slot->chunk.input.size();
      lock.unlock();
      try {
        skipped_ |= writeChunk(slot->chunk, output_, errors_);
      } catch (...) {
        lock.lock();
        writeFailure_ = std::current_exception();
        stopLocked();
        break;
      }
      releaseMemory(slot->chunk.input);
      releaseMemory(slot->chunk.output);
      lock.lock();
      bytesInFlight_ -= bytes;
      free_.push_back(slot);
      freed_.notify_all();
    }
    writing_ = false;
  }

  // Ends the run early: every thread leaves its wait.
  void stopLocked() {
    stopped_ = true;
    workReady_.notify_all();
    freed_.notify_all();
  }

  std::vector<Slot> chunks_;
  std::FILE* output_;
  std::FILE* errors_;
  std::mutex mutex_;
  std::condition_variable workReady_;
  std::condition_variable freed_;
  std::vector<Slot*> free_;
  std::deque<Slot*> toProcess_;
  std::deque<Slot*> inOrder_;
  std::size_t bytesInFlight_ = 0;
  bool inputFinished_ = false;
  bool stopped_ = false;
  bool writing_ = false;  // a thread is writing chunks out
  bool skipped_ = false;  // only the writing thread changes it
  std::exception_ptr writeFailure_;
};

bool runThreaded(ChunkSplitter& splitter, const std::function<ChunkProcessor()>& makeProcessor,
                 const PipelineSettings& settings, std::FILE* output, std::FILE* errors) {
  ChunkQueue queue(std::min<std::size_t>(2 * std::size_t{settings.jobs} + 2, kMaxChunksInFlight),
                   output, errors);

  std::vector<std::jthread> workers;
  for (unsigned i = 0; i < settings.jobs; ++i) {
    workers.emplace_back([&queue, processor = makeProcessor()]() mutable {
      while (ChunkQueue::Slot* slot = queue.takeWork()) {
        processor.process(slot->chunk);
        queue.markDone(slot);
      }
    });
  }

  std::exception_ptr readFailure;
  try {
    while (ChunkQueue::Slot* slot = queue.takeFree()) {
      if (!splitter.next(slot->chunk, settings.chunkBytes)) {
        queue.giveBack(slot);
        break;
      }
      if (!queue.submit(slot)) break;
    }
  } catch (...) {
    readFailure = std::current_exception();  // what was read before is still written
  }
  queue.finishInput();
  workers.clear();  // joins them, once the last chunk is written

  const bool skipped = queue.finish();
  if (readFailure) std::rethrow_exception(readFailure);
  return skipped;
}

}  // namespace

bool RunChunks(ChunkSplitter& splitter, const std::function<ChunkProcessor()>& makeProcessor,
               const PipelineSettings& settings, std::FILE* output, std::FILE* errors) {
  if (settings.jobs <= 1) {
    return runHere(splitter, makeProcessor(), settings.chunkBytes, output, errors);
  }
  return runThreaded(splitter, makeProcessor, settings, output, errors);
}

}  // namespace waldci::batch
