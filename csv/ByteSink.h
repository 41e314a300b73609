#pragma once

#include <string_view>

namespace waldci::csv {

// Where output goes: a stream, or a caller that takes the bytes.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void write(std::string_view bytes) = 0;
  // Hands on everything written so far.
  virtual void flush() = 0;
};

}  // namespace waldci::csv
