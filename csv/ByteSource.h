#pragma once

#include <cstddef>

namespace waldci::csv {

// Where the input comes from: a file, a pipe, or bytes a caller hands over.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads at most `size` bytes, waiting until there are some; 0 at the end.
  virtual std::size_t read(char* buffer, std::size_t size) = 0;
  // True when a read would not wait: bytes are there, or the end.
  virtual bool ready() const = 0;
};

}  // namespace waldci::csv
