#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "ByteSink.h"
#include "ByteSource.h"

namespace waldci::csv {

// Bytes the caller holds, read as a file would be, at most `feedBytes` at a
// time: all that is asked for unless told otherwise, so that a test can
// split a record across reads anywhere.
class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes,
                        std::size_t feedBytes = std::numeric_limits<std::size_t>::max())
      : rest_(bytes), feed_(feedBytes) {}

  std::size_t read(char* buffer, std::size_t size) override {
    const std::size_t count = std::min({size, feed_, rest_.size()});
    if (count == 0) return 0;
    std::memcpy(buffer, rest_.data(), count);
    rest_.remove_prefix(count);
    return count;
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

}  // namespace waldci::csv
