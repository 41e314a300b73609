#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "OutputTarget.h"
#include "StagedFile.h"

namespace waldci::cli {

// The output named with -o, written so that nothing the path points at is
// destroyed and no run leaves half a file behind.
//
// A regular file (a symbolic link is followed to it) gets the output only
// when the run is done: until then it goes to a file of its own in the same
// folder, unnamed where the kernel allows. At the end that file takes the
// name with the old file's mode and owner, in one step; where that would
// lose something or can't be done (a file with several hard links, an owner
// the caller can't give, a folder the caller can't write, a file mounted on
// its own), the output is copied over the old file instead, which keeps its
// inode, links, mode and owner. A new file
// gets the mode the umask gives. Anything else (a device, a FIFO, a socket,
// the process's own standard output) is written straight into.
class OutputFile {
 public:
  // Raises OutputError, having read and changed nothing, when the path
  // can't be written (see OpenOutputTarget) or no file can be made for the
  // output under way. `input` is the open input, which must not be the
  // output.
  OutputFile(const std::string& path, int input);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  std::FILE* stream() const { return stream_; }
  // Hands the finished output to the target. Raises OutputError on
  // failure; a file replaced or written over is then as it was.
  void commit();

 private:
  // Makes the file for the output under way: beside the target, so that it
  // can take the target's place; for an existing file whose folder takes no
  // new file, in $TMPDIR (or /tmp), to be copied over the file at the end.
  void stageOutput();
  // Whether the file under way may take the old file's place keeping all
  // that it had; gives it the old file's owner and mode if so.
  bool tookOldAttributes();
  void closeStream();

  std::string path_;
  OutputTarget target_;
  std::optional<StagedFile> staged_;
  bool stagedBesideTarget_ = false;
  std::FILE* stream_ = nullptr;
};

}  // namespace waldci::cli
