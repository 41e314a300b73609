// The chunk pipeline: every chunk's output and messages in input order, on
// any number of threads, and a failure on any thread carried to the caller
// with what came before it written.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <tuple>

#include "ChunkPipeline.h"
#include "ChunkSplitter.h"
#include "MemoryStreams.h"
#include "StreamErrors.h"

namespace waldci::csv::testing {
namespace {

constexpr const char* kFailingRow = "row 1234";

// Rows "row 1" to "row <count>", one a line.
std::string rows(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "row " + std::to_string(i) + "\n";
  return text;
}

// The first `lineCount` lines of the text.
std::string firstLines(const std::string& text, std::int64_t lineCount) {
  std::size_t end = 0;
  for (std::int64_t i = 0; i < lineCount; ++i) end = text.find('\n', end) + 1;
  return text.substr(0, end);
}

// Copies each chunk to the output and notes its first line in the messages.
void copyChunk(Chunk& chunk) {
  chunk.output = chunk.input;
  chunk.messages = std::to_string(chunk.firstLine) + "\n";
}

// Runs the pipeline on chunks of about 64 bytes; what it raised, if anything.
std::string runChunks(ByteSource& source, unsigned jobs, const std::function<ChunkWork()>& makeWork,
                      ByteSink& output, ByteSink& messages) {
  ChunkSplitter splitter(source);
  splitter.setDelimiter(',');
  try {
    RunChunks(splitter, makeWork, {jobs, 64}, output, messages);
  } catch (const std::exception& error) {
    return error.what();
  }
  return {};
}

ChunkWork makeCopying() {
  return copyChunk;
}

TEST(ChunkPipeline, WritesEveryChunkInInputOrderOnAnyNumberOfThreads) {
  const std::string input = rows(5000);
  for (const unsigned jobs : {1u, 2u, 8u}) {
    MemorySource source(input, 1000);
    StringSink output;
    StringSink messages;
    EXPECT_EQ(runChunks(source, jobs, makeCopying, output, messages), "");
    EXPECT_EQ(output.text, input) << jobs << " jobs";
    // The first lines of the chunks, rising from line 1.
    std::int64_t previous = 0;
    for (std::size_t at = 0; at < messages.text.size();) {
      const std::size_t lineEnd = messages.text.find('\n', at);
      const std::int64_t firstLine = std::stoll(messages.text.substr(at, lineEnd - at));
      EXPECT_EQ(previous == 0, firstLine == 1) << jobs << " jobs";
      EXPECT_GT(firstLine, previous) << jobs << " jobs";
      previous = firstLine;
      at = lineEnd + 1;
    }
    EXPECT_GT(previous, 1) << jobs << " jobs";
  }
}

// A work that fails, on the chunk that holds kFailingRow, the way `raise` does.
struct WorkFailure {
  const char* name;
  std::function<void()> raise;
  const char* what;
};

class ChunkPipelineWorkFailure
    : public ::testing::TestWithParam<std::tuple<WorkFailure, unsigned>> {};

TEST_P(ChunkPipelineWorkFailure, ReachesTheCallerWithTheChunksBeforeWritten) {
  const WorkFailure& failure = std::get<0>(GetParam());
  const unsigned jobs = std::get<1>(GetParam());
  const std::string input = rows(3000);
  std::atomic<std::int64_t> failedChunkLine = 0;
  const auto makeWork = [&] {
    return ChunkWork([&](Chunk& chunk) {
      copyChunk(chunk);
      if (chunk.input.find(kFailingRow) != std::string::npos) {
        failedChunkLine = chunk.firstLine;
        failure.raise();
      }
    });
  };

  MemorySource source(input, 1000);
  StringSink output;
  StringSink messages;
  EXPECT_EQ(runChunks(source, jobs, makeWork, output, messages), failure.what);
  ASSERT_GT(failedChunkLine, 1);
  EXPECT_EQ(output.text, firstLines(input, failedChunkLine - 1));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ChunkPipelineWorkFailure,
    ::testing::Combine(::testing::Values(WorkFailure{"RuntimeError",
                                                     [] {
                                                       throw std::runtime_error("cannot format");
                                                     },
                                                     "cannot format"},
                                         WorkFailure{"OutOfMemory", [] { throw std::bad_alloc(); },
                                                     std::bad_alloc().what()}),
                       ::testing::Values(1u, 4u)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "On" +
             std::to_string(std::get<1>(info.param)) + "Threads";
    });

// A sink that refuses to write after taking `capacity` bytes.
class FullSink final : public ByteSink {
 public:
  explicit FullSink(std::size_t capacity) : capacity_(capacity) {}
  void write(std::string_view bytes) override {
    if (text.size() + bytes.size() > capacity_) throw OutputError("no room");
    text.append(bytes);
  }
  void flush() override {}

  std::string text;

 private:
  std::size_t capacity_;
};

// A source that fails once it handed over `size` bytes.
class BrokenSource final : public ByteSource {
 public:
  BrokenSource(std::string_view bytes, std::size_t size) : rest_(bytes.substr(0, size)) {}
  std::size_t read(char* buffer, std::size_t size) override {
    if (rest_.empty()) throw InputError("cannot read");
    const std::size_t n = std::min(size, rest_.size());
    std::copy_n(rest_.data(), n, buffer);
    rest_.remove_prefix(n);
    return n;
  }
  bool ready() const override { return true; }

 private:
  std::string_view rest_;
};

TEST(ChunkPipeline, FailuresOfTheStreamsAndOfMakingTheWorkReachTheCaller) {
  const std::string input = rows(3000);
  for (const unsigned jobs : {1u, 4u}) {
    SCOPED_TRACE(std::to_string(jobs) + " jobs");
    StringSink messages;
    {
      // The output fills up: what it took stays, nothing more is written.
      MemorySource source(input, 1000);
      FullSink output(10000);
      EXPECT_EQ(runChunks(source, jobs, makeCopying, output, messages), "no room");
      EXPECT_EQ(output.text, input.substr(0, output.text.size()));
      EXPECT_GT(output.text.size(), 9000u);
    }
    {
      // The input breaks off: every whole record read before it is written.
      BrokenSource source(input, 20000);
      StringSink output;
      EXPECT_EQ(runChunks(source, jobs, makeCopying, output, messages), "cannot read");
      EXPECT_EQ(output.text, input.substr(0, input.rfind('\n', 20000 - 1) + 1));
    }
    {
      // The work of the third thread cannot be made: nothing is read.
      MemorySource source(input, 1000);
      StringSink output;
      int made = 0;
      const auto makeWork = [&] {
        if (++made == 3) throw std::bad_alloc();
        return makeCopying();
      };
      EXPECT_EQ(runChunks(source, jobs + 2, makeWork, output, messages), std::bad_alloc().what());
      EXPECT_EQ(output.text, "");
    }
  }
}

}  // namespace
}  // namespace waldci::csv::testing
