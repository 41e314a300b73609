#include "ChunkSplitter.h"

#include <algorithm>
#include <cstring>

#include "LineFeedCount.h"

namespace waldci::csv {

namespace {

// The buffer starts small and grows, when a long record asks for it, up to
// room for the longest record that is kept, its line end, and one read.
constexpr std::size_t kFirstBufferBytes = std::size_t{128} << 10;
constexpr std::size_t kReadBytes = std::size_t{256} << 10;
constexpr std::size_t kMaxBufferBytes = kMaxRecordBytes + 2 + kReadBytes;

// The last line end in the bytes fed: where a chunk may be cut.
struct LastLineEnd : FieldlessSink {
  const char* found = nullptr;
  bool endRecord(const char*, const char* next, CsvProblem) {
    found = next;
    return false;
  }
  bool endEmptyLine(const char* next) {
    found = next;
    return false;
  }
};

// The first line end in the bytes fed, and what spoilt the record that ended
// there.
struct FirstLineEnd : FieldlessSink {
  const char* found = nullptr;
  CsvProblem problem = CsvProblem::None;
  bool endRecord(const char*, const char* next, CsvProblem recordProblem) {
    found = next;
    problem = recordProblem;
    return true;
  }
  bool endEmptyLine(const char* next) {
    found = next;
    return true;
  }
};

}  // namespace

ChunkSplitter::ChunkSplitter(ByteSource& input)
    : input_(input), buffer_(new char[kFirstBufferBytes]), capacity_(kFirstBufferBytes) {}

bool ChunkSplitter::fill() {
  if (begin_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    scanned_ -= begin_;
    boundary_ = boundary_ > begin_ ? boundary_ - begin_ : 0;
    begin_ = 0;
  }
  if (capacity_ - end_ < capacity_ / 4 && capacity_ < kMaxBufferBytes) {
    const std::size_t capacity = std::min(2 * capacity_, kMaxBufferBytes);
    std::unique_ptr<char[]> larger(new char[capacity]);
    std::memcpy(larger.get(), buffer_.get(), end_);
    buffer_ = std::move(larger);
    capacity_ = capacity;
  }
  flushAsked_ = false;
  const std::size_t got = input_.read(buffer_.get() + end_, capacity_ - end_);
  if (got == 0) {
    atEnd_ = true;
    return false;
  }
  end_ += got;
  return true;
}

std::string_view ChunkSplitter::firstLine() {
  // The byte order mark may only stand at the very start.
  while (end_ < 3 && !atEnd_) fill();
  if (end_ >= 3 && std::memcmp(buffer_.get(), "\xEF\xBB\xBF", 3) == 0) begin_ = 3;

  for (;;) {
    // Empty lines hold no record.
    while (begin_ < end_) {
      if (buffer_[begin_] == '\n') {
        begin_ += 1;
      } else if (buffer_[begin_] == '\r' && begin_ + 1 < end_ && buffer_[begin_ + 1] == '\n') {
        begin_ += 2;
      } else {
        break;
      }
      ++line_;
    }
    const std::string_view rest = buffered(begin_, end_);
    std::size_t lineEnd = rest.find('\n');
    const bool waitForMore = (rest.empty() || rest == "\r" || lineEnd == std::string_view::npos) &&
                             !atEnd_ && rest.size() <= kMaxRecordBytes;
    if (waitForMore) {
      fill();
      continue;
    }
    std::string_view line = rest.substr(0, lineEnd);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }
}

void ChunkSplitter::setDelimiter(char delimiter) {
  grammar_.emplace(delimiter);
  scanned_ = begin_;
  boundary_ = 0;
}

void ChunkSplitter::cut(Chunk& chunk, std::size_t end) {
  const std::string_view bytes = buffered(begin_, end);
  chunk.input.assign(bytes);
  chunk.firstLine = line_;
  line_ += CountLineFeeds(bytes);
  begin_ = end;
  if (scanned_ < begin_) scanned_ = begin_;
}

bool ChunkSplitter::passOver(Chunk& chunk) {
  FirstLineEnd lineEnd;
  grammar_->feed(at(scanned_), at(end_), lineEnd);
  const std::size_t end = lineEnd.found == nullptr ? end_ : offsetOf(lineEnd.found);
  line_ += CountLineFeeds(buffered(begin_, end));
  begin_ = scanned_ = end;
  boundary_ = 0;
  if (lineEnd.found == nullptr) {
    if (!atEnd_) return false;
    grammar_->finish(at(end_), lineEnd);
  }
  passingOver_ = false;
  chunk.passedOverLine = passedOverLine_;
  chunk.passedOverProblem =
      lineEnd.problem != CsvProblem::None ? lineEnd.problem : CsvProblem::RecordTooLong;
  return true;
}

std::optional<bool> ChunkSplitter::withoutRecordEnd(Chunk& chunk) {
  if (end_ - begin_ > kMaxRecordBytes + 1) {
    // The record from begin_ on has no end within the longest kept.
    passingOver_ = true;
    passedOverLine_ = line_;
    return std::nullopt;
  }
  if (!atEnd_) return std::nullopt;
  if (begin_ == end_) return false;
  cut(chunk, end_);  // the last record, without a line end
  return true;
}

bool ChunkSplitter::nextRecord(Chunk& chunk) {
  chunk.clear();
  for (;;) {
    if (passingOver_) {
      if (passOver(chunk)) return true;
    } else {
      FirstLineEnd lineEnd;
      grammar_->feed(at(scanned_), at(end_), lineEnd);
      if (lineEnd.found != nullptr) {
        cut(chunk, offsetOf(lineEnd.found));
        return true;
      }
      scanned_ = end_;
      if (const std::optional<bool> last = withoutRecordEnd(chunk)) return *last;
      if (passingOver_) continue;
    }
    fill();
  }
}

bool ChunkSplitter::next(Chunk& chunk, std::size_t chunkBytes) {
  chunk.clear();
  for (;;) {
    if (passingOver_) {
      if (passOver(chunk)) return true;
    } else {
      // Whole records of about chunkBytes; more only for one long record.
      for (const std::size_t limit : {std::min(end_, begin_ + chunkBytes), end_}) {
        if (scanned_ < limit) {
          LastLineEnd lineEnd;
          grammar_->feed(at(scanned_), at(limit), lineEnd);
          if (lineEnd.found != nullptr) boundary_ = offsetOf(lineEnd.found);
          scanned_ = limit;
        }
        if (boundary_ > begin_) {
          cut(chunk, boundary_);
          return true;
        }
      }
      if (const std::optional<bool> last = withoutRecordEnd(chunk)) return *last;
      if (passingOver_) continue;
      if (!flushAsked_ && !input_.ready()) {
        // Nothing to read now: let what is done be seen before waiting.
        flushAsked_ = true;
        chunk.flushAfter = true;
        return true;
      }
    }
    fill();
  }
}

}  // namespace waldci::csv
