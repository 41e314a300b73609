/*
 * Stands in for files with memory: a source hands out the caller's bytes piece by piece, and a
 * sink gathers what is written in one string.
 */
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "ByteSink.h"
#include "ByteSource.h"

namespace waldci::r {

// Bytes the caller holds, read as a file would be.
class MemorySource final : public csv::ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}

  // Gives what is left when that is less than asked, then 0 at the end: 5 bytes read by fours come
  // as 4, 1, 0.
  std::size_t read(char* buffer, std::size_t size) override {
    const std::size_t count = std::min(size, bytes_.size());
    if (count == 0) return 0;
    std::memcpy(buffer, bytes_.data(), count);
    bytes_.remove_prefix(count);
    return count;
  }
  bool ready() const override { return true; }

 private:
  // The part still unread, not a copy: the bytes must outlive the source.
  std::string_view bytes_;
};

// Keeps what is written.
class StringSink final : public csv::ByteSink {
 public:
  void write(std::string_view bytes) override { text_.append(bytes); }
  void flush() override {}
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace waldci::r
