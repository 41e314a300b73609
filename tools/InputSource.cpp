/*
 * Holds one descriptor, either standard input or a file opened here, and reads from it without a
 * buffer of its own; system failures become InputError with the input's display name and the errno
 * text.
 */
#include "InputSource.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "BatchErrors.h"

namespace waldci::batch {

InputSource::InputSource(const std::string& path)
    : descriptor_(STDIN_FILENO), displayName_(path.empty() ? "standard input" : "'" + path + "'") {
  if (path.empty()) return;
  descriptor_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor_ < 0) {
    throw InputError("cannot open " + displayName_ + ": " + std::strerror(errno));
  }
}

InputSource::~InputSource() {
  // Standard input was not opened here, so it is left open.
  if (descriptor_ != STDIN_FILENO) ::close(descriptor_);
}

std::size_t InputSource::read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(descriptor_, buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    // EINTR means a signal came before any byte did, so the read is simply tried again.
    if (errno != EINTR) {
      throw InputError("cannot read " + displayName_ + ": " + std::strerror(errno));
    }
  }
}

bool InputSource::ready() const {
  pollfd request{descriptor_, POLLIN, 0};
  // An error or a hang-up counts as ready: the read reports it at once.
  return ::poll(&request, 1, 0) != 0;
}

}  // namespace waldci::batch
