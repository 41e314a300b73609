#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "ByteSource.h"
#include "Chunk.h"
#include "CsvMachine.h"

namespace waldci::csv {

// Cuts the input into chunks of whole records, so that each can be read on
// its own, and counts the lines that each starts on. Memory stays bounded
// whatever the input: one buffer of a little more than the longest record; a
// longer record is passed over without being held, and reported.
class ChunkSplitter {
 public:
  explicit ChunkSplitter(ByteSource& input);

  // Before the first record: drops a UTF-8 byte order mark and empty lines,
  // and returns the first line (without its line end) to find the delimiter
  // in; empty when the input holds no record.
  std::string_view firstLine();
  // The line on which the first record starts, after firstLine().
  std::int64_t line() const { return line_; }
  // The delimiter the records use; call before nextRecord and next.
  void setDelimiter(char delimiter);

  // The next record alone (for the header); false at the end of the input.
  bool nextRecord(Chunk& chunk);
  // The next chunk: whole records of about `chunkBytes`, or a record that
  // was passed over, or, when the input has nothing ready, an empty chunk
  // that asks for everything before it to be written out. False at the end.
  bool next(Chunk& chunk, std::size_t chunkBytes);

 private:
  const char* at(std::size_t offset) const { return buffer_.get() + offset; }
  std::size_t offsetOf(const char* p) const { return static_cast<std::size_t>(p - buffer_.get()); }
  std::string_view buffered(std::size_t from, std::size_t to) const {
    return {at(from), to - from};
  }
  // Moves the unused bytes to the front and reads once; false at the end.
  bool fill();
  void cut(Chunk& chunk, std::size_t end);
  // Goes on passing over the record that was too long; true once it ended.
  bool passOver(Chunk& chunk);
  // When the bytes read hold no record end: begins to pass over a record too
  // long to hold, or at the end of the input cuts the last record (true) or
  // finds none (false). Nothing while more input may come.
  std::optional<bool> withoutRecordEnd(Chunk& chunk);

  ByteSource& input_;
  std::unique_ptr<char[]> buffer_;  // not cleared: only what was read is used
  std::size_t capacity_;
  std::size_t begin_ = 0;     // the first byte not handed out
  std::size_t end_ = 0;       // the end of the bytes read
  std::size_t scanned_ = 0;   // the grammar has seen the bytes up to here
  std::size_t boundary_ = 0;  // the last line end found, when above begin_
  bool atEnd_ = false;
  bool flushAsked_ = false;  // an empty chunk asked for output since the last read
  std::int64_t line_ = 1;    // the line on which begin_ lies

  std::optional<CsvMachine> grammar_;
  bool passingOver_ = false;
  std::int64_t passedOverLine_ = 0;
};

}  // namespace waldci::csv
