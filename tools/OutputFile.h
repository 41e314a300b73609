#pragma once

#include <cstdio>
#include <string>

namespace waldci::cli {

// The file named with -o, written so that no run leaves half a file behind:
// the output goes to a new file beside it, which takes the name only when
// everything was written. A run that fails, or is ended by SIGINT, SIGTERM
// or SIGHUP, removes that file and leaves whatever held the name untouched.
class OutputFile {
 public:
  // Raises OutputError when the file beside it cannot be made.
  explicit OutputFile(const std::string& path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  std::FILE* stream() const { return stream_; }
  // Flushes what was written, gives the file the permissions a new file
  // would get (or those of the file it replaces) and the name. Raises
  // OutputError on failure, after removing the new file.
  void commit();

 private:
  void discard();

  std::string path_;
  std::string temporaryPath_;
  std::FILE* stream_ = nullptr;
};

}  // namespace waldci::cli
