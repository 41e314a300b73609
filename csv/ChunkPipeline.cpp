#include "ChunkPipeline.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace waldci::csv {

namespace {

// Chunks under way at once, and the input bytes they may hold together: with
// the longest output a row can have, about 40 MiB of memory at most.
constexpr std::size_t kMaxChunksInFlight = 24;
constexpr std::size_t kMaxBytesInFlight = std::size_t{4} << 20;
// A chunk that once held a long record gives its memory back.
constexpr std::size_t kKeptCapacity = std::size_t{2} << 20;

void writeChunk(const Chunk& chunk, ByteSink& output, ByteSink& messages) {
  if (!chunk.output.empty()) output.write(chunk.output);
  if (!chunk.messages.empty()) messages.write(chunk.messages);
  if (chunk.flushAfter) {
    output.flush();
    messages.flush();
  }
}

void releaseMemory(Chunk& chunk) {
  for (std::string* text : {&chunk.input, &chunk.output, &chunk.messages}) {
    if (text->capacity() > kKeptCapacity) std::string().swap(*text);
  }
}

void runHere(ChunkSplitter& splitter, const ChunkWork& work, std::size_t chunkBytes,
             ByteSink& output, ByteSink& messages) {
  Chunk chunk;
  while (splitter.next(chunk, chunkBytes)) {
    if (chunk.hasWork()) work(chunk);
    writeChunk(chunk, output, messages);
    releaseMemory(chunk);
  }
}

// The chunks between the splitter and the working threads. The splitter
// fills free chunks in input order; any working thread takes the next filled
// one. Whichever thread finds the oldest chunk done writes it out, and the
// ones after it that are done too, while it still runs: a separate writing
// thread would have to be woken and scheduled, and while it waits for a core
// the chunks it holds keep the splitter and every other thread waiting.
class ChunkQueue {
 public:
  ChunkQueue(std::size_t count, ByteSink& output, ByteSink& messages)
      : chunks_(count), output_(output), messages_(messages) {
    for (Slot& slot : chunks_) free_.push_back(&slot);
  }

  struct Slot {
    Chunk chunk;
    bool done = false;
    std::exception_ptr failure;  // what the work on it raised
  };

  // A free chunk for the splitter; nothing once the run stops.
  Slot* takeFree() {
    std::unique_lock lock(mutex_);
    freed_.wait(lock, [&] { return !free_.empty() || stopping(); });
    if (stopping()) return nullptr;
    Slot* slot = free_.back();
    free_.pop_back();
    return slot;
  }

  void giveBack(Slot* slot) {
    std::lock_guard lock(mutex_);
    free_.push_back(slot);
  }

  // Queues a filled chunk, once the bytes under way leave room for it. A
  // chunk without work is done at once, and may be written out here. False
  // once the run stops.
  bool submit(Slot* slot) {
    const std::size_t bytes = slot->chunk.input.size();
    std::unique_lock lock(mutex_);
    freed_.wait(lock, [&] {
      return stopping() || bytesInFlight_ == 0 || bytesInFlight_ + bytes <= kMaxBytesInFlight;
    });
    if (stopping()) {
      free_.push_back(slot);
      return false;
    }
    bytesInFlight_ += bytes;
    slot->done = false;
    slot->failure = nullptr;
    inOrder_.push_back(slot);
    if (slot->chunk.hasWork()) {
      toProcess_.push_back(slot);
      workReady_.notify_one();
    } else {
      slot->done = true;
      writeDone(lock);
    }
    return !stopping();
  }

  // No more chunks will come.
  void finishInput() {
    std::lock_guard lock(mutex_);
    inputFinished_ = true;
    workReady_.notify_all();
  }

  // The next chunk to work on; nothing when there is no more work. The
  // chunks still queued once a work failed all come after it: they are
  // dropped.
  Slot* takeWork() {
    std::unique_lock lock(mutex_);
    workReady_.wait(lock, [&] { return !toProcess_.empty() || inputFinished_ || stopping(); });
    if (toProcess_.empty() || stopping()) return nullptr;
    Slot* slot = toProcess_.front();
    toProcess_.pop_front();
    return slot;
  }

  void markDone(Slot* slot, std::exception_ptr failure) {
    std::unique_lock lock(mutex_);
    slot->done = true;
    slot->failure = failure;
    if (failure) {
      // The chunks before it are under way; they are still written.
      workFailed_ = true;
      workReady_.notify_all();
      freed_.notify_all();
    }
    writeDone(lock);
  }

  // Once every thread has left: raises what a work or the output raised.
  void finish() {
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  bool stopping() const { return stopped_ || workFailed_; }

  // Writes the chunks that are done from the oldest on, unless another
  // thread is at it: that one then also writes what became done meanwhile.
  void writeDone(std::unique_lock<std::mutex>& lock) {
    if (writing_) return;
    writing_ = true;
    while (!stopped_ && !inOrder_.empty() && inOrder_.front()->done) {
      Slot* slot = inOrder_.front();
      if (slot->failure) {
        stop(slot->failure);
        break;
      }
      inOrder_.pop_front();
      const std::size_t bytes = slot->chunk.input.size();
      lock.unlock();
      try {
        writeChunk(slot->chunk, output_, messages_);
      } catch (...) {
        lock.lock();
        stop(std::current_exception());
        break;
      }
      releaseMemory(slot->chunk);
      lock.lock();
      bytesInFlight_ -= bytes;
      free_.push_back(slot);
      freed_.notify_all();
    }
    writing_ = false;
  }

  // Ends the run early: every thread leaves its wait.
  void stop(std::exception_ptr failure) {
    failure_ = failure;
    stopped_ = true;
    workReady_.notify_all();
    freed_.notify_all();
  }

  std::vector<Slot> chunks_;
  ByteSink& output_;
  ByteSink& messages_;
  std::mutex mutex_;
  std::condition_variable workReady_;
  std::condition_variable freed_;
  std::vector<Slot*> free_;
  std::deque<Slot*> toProcess_;
  std::deque<Slot*> inOrder_;
  std::size_t bytesInFlight_ = 0;
  bool inputFinished_ = false;
  bool workFailed_ = false;  // no chunk after the failed one is read or worked on
  bool stopped_ = false;     // nothing more is written
  bool writing_ = false;     // a thread is writing chunks out
  std::exception_ptr failure_;
};

void runThreaded(ChunkSplitter& splitter, const std::function<ChunkWork()>& makeWork,
                 const PipelineSettings& settings, ByteSink& output, ByteSink& messages) {
  ChunkQueue queue(std::min<std::size_t>(2 * std::size_t{settings.jobs} + 2, kMaxChunksInFlight),
                   output, messages);

  std::vector<std::thread> workers;  // not std::jthread, which libc++ before 18 lacks
  std::exception_ptr failure;        // of this thread: what was read before is still written
  try {
    std::vector<ChunkWork> works;
    for (unsigned i = 0; i < settings.jobs; ++i) works.push_back(makeWork());
    for (ChunkWork& work : works) {
      workers.emplace_back([&queue, work = std::move(work)] {
        while (ChunkQueue::Slot* slot = queue.takeWork()) {
          std::exception_ptr failure;
          try {
            work(slot->chunk);
          } catch (...) {
            failure = std::current_exception();
          }
          queue.markDone(slot, failure);
        }
      });
    }
    while (ChunkQueue::Slot* slot = queue.takeFree()) {
      if (!splitter.next(slot->chunk, settings.chunkBytes)) {
        queue.giveBack(slot);
        break;
      }
      if (!queue.submit(slot)) break;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  queue.finishInput();
  for (std::thread& worker : workers) worker.join();  // once the last chunk is written

  queue.finish();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace

void RunChunks(ChunkSplitter& splitter, const std::function<ChunkWork()>& makeWork,
               const PipelineSettings& settings, ByteSink& output, ByteSink& messages) {
  if (settings.jobs <= 1) {
    runHere(splitter, makeWork(), settings.chunkBytes, output, messages);
    return;
  }
  runThreaded(splitter, makeWork, settings, output, messages);
}

}  // namespace waldci::csv
