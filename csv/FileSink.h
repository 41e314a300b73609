#pragma once

#include <cstdio>
#include <string_view>

#include "ByteSink.h"

namespace waldci::csv {

// A C stream, with the stream's own buffering.
class FileSink final : public ByteSink {
 public:
  explicit FileSink(std::FILE* stream) : stream_(stream) {}

  // Raises OutputError when the stream refuses the bytes.
  void write(std::string_view bytes) override;
  // Raises OutputError when anything written to the stream was lost.
  void flush() override;

 private:
  std::FILE* stream_;
};

}  // namespace waldci::csv
