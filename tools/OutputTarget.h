#pragma once

#include <sys/stat.h>

#include <string>

#include "Descriptor.h"

namespace waldci::cli {

// What the path given with -o names, found before anything is read.
enum class TargetKind {
  // Nothing yet: the output becomes a new file of that name.
  NewFile,
  // A regular file, to be replaced or written over when the run is done.
  RegularFile,
  // Anything else: a character device, a FIFO, a socket, one of the
  // process's own standard streams (/dev/stdout). Written straight into,
  // never renamed or removed.
  Stream,
};

struct OutputTarget {
  TargetKind kind = TargetKind::NewFile;
  // Open for writing, not truncated: the file or stream itself (empty for a
  // new file).
  Descriptor descriptor;
  // For a file, the folder ("" for the working folder) and the name it
  // lives under, after following symbolic links; for a regular file whose
  // name can't be found again (one already removed), both empty.
  std::string folder;
  std::string name;
  // Of the regular file.
  struct stat status {};
};

// Opens what `path` names for writing, following symbolic links, with the
// caller's rights. Raises OutputError, having changed nothing, when it is
// the input itself (`input`, an open descriptor), a directory, a symbolic
// link to nothing, or anything else the caller may not or cannot write.
OutputTarget OpenOutputTarget(const std::string& path, int input);

}  // namespace waldci::cli
