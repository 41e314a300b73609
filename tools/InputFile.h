#pragma once

#include <cstdio>
#include <string>

namespace waldci::batch {

// The input stream: the named file, opened for reading and closed again at
// the end, or standard input for an empty path.
class InputFile {
 public:
  // Raises InputError when the file can't be opened.
  explicit InputFile(const std::string& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  std::FILE* stream() const { return stream_; }
  // How messages name the input: 'path' in quotes, or "standard input".
  const std::string& displayName() const { return displayName_; }

 private:
  std::FILE* stream_;
  std::string displayName_;
};

}  // namespace waldci::batch
