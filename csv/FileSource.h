#pragma once

#include <cstddef>
#include <string>

#include "ByteSource.h"

namespace waldci::csv {

// The named file, opened for reading and closed again at the end, or standard
// input for an empty path. Read with read(2), so that a pipe or a terminal
// hands over what it has at once.
class FileSource final : public ByteSource {
 public:
  // Raises InputError when the file can't be opened.
  explicit FileSource(const std::string& path);
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  // Raises InputError, naming the input, when it can't be read.
  std::size_t read(char* buffer, std::size_t size) override;
  // Always true for a regular file.
  bool ready() const override;
  // The open file, for checks on the file itself (such as that the output
  // is not written over it); standard input's for an empty path.
  int descriptor() const { return descriptor_; }

 private:
  int descriptor_;
  std::string displayName_;  // 'path' in quotes, or "standard input"
};

}  // namespace waldci::csv
