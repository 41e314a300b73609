#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "ByteSink.h"
#include "ByteSource.h"

namespace waldci::csv::testing {

// Bytes held in memory, handed over at most `feedBytes` at a time, so that a
// record can be split across reads anywhere.
class MemorySource final : public ByteSource {
 public:
  MemorySource(std::string_view bytes, std::size_t feedBytes) : rest_(bytes), feed_(feedBytes) {}

  std::size_t read(char* buffer, std::size_t size) override {
    const std::size_t n = std::min({size, feed_, rest_.size()});
    std::memcpy(buffer, rest_.data(), n);
    rest_.remove_prefix(n);
    return n;
  }
  bool ready() const override { return true; }

 private:
  std::string_view rest_;
  std::size_t feed_;
};

// Keeps what is written.
class StringSink final : public ByteSink {
 public:
  void write(std::string_view bytes) override { text.append(bytes); }
  void flush() override {}

  std::string text;
};

}  // namespace waldci::csv::testing
