/*
 * Opens the named file for reading, or takes standard input for an empty path, and closes in the
 * end only what it opened itself.
 */
#include "InputFile.h"

#include <cerrno>
#include <cstring>

#include "BatchErrors.h"

namespace waldci::batch {

InputFile::InputFile(const std::string& path)
    : stream_(stdin), displayName_(path.empty() ? "standard input" : "'" + path + "'") {
  if (path.empty()) return;
  stream_ = std::fopen(path.c_str(), "rb");
  if (stream_ == nullptr) {
    // Throwing here keeps the destructor from running, so fclose() gets no null stream.
    throw InputError("cannot open " + displayName_ + ": " + std::strerror(errno));
  }
}

InputFile::~InputFile() {
  if (stream_ != stdin) std::fclose(stream_);
}

}  // namespace waldci::batch
