#pragma once

#include <cstddef>
#include <string>

namespace waldci::batch {

// The input: the named file, opened for reading and closed again at the end,
// or standard input for an empty path. Read with read(2), so that a pipe or a
// terminal hands over what it has at once.
class InputSource {
 public:
  // Raises InputError when the file can't be opened.
  explicit InputSource(const std::string& path);
  ~InputSource();
  InputSource(const InputSource&) = delete;
  InputSource& operator=(const InputSource&) = delete;

  // Reads at most `size` bytes, waiting until there are some; 0 at the end.
  // Raises InputError, naming the input, when it can't be read.
  std::size_t read(char* buffer, std::size_t size);
  // True when a read would not wait: bytes are there, or the end (always so
  // for a regular file).
  bool ready() const;

 private:
  int descriptor_;
  std::string displayName_;  // 'path' in quotes, or "standard input"
};

}  // namespace waldci::batch
