#include "FileSource.h"

#include <fcntl.h>
#if defined(_WIN32)
#include <io.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>

#include "StreamErrors.h"

namespace waldci::csv {

FileSource::FileSource(const std::string& path)
    : descriptor_(STDIN_FILENO), displayName_(path.empty() ? "standard input" : "'" + path + "'") {
  if (path.empty()) return;
#if defined(_WIN32)
  descriptor_ = ::_open(path.c_str(), _O_RDONLY | _O_BINARY);
#else
  descriptor_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
#endif
  if (descriptor_ < 0) {
    throw InputError("cannot open " + displayName_ + ": " + std::strerror(errno));
  }
}

FileSource::~FileSource() {
  if (descriptor_ != STDIN_FILENO) ::close(descriptor_);
}

std::size_t FileSource::read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(descriptor_, buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) {
      throw InputError("cannot read " + displayName_ + ": " + std::strerror(errno));
    }
  }
}

bool FileSource::ready() const {
#if defined(_WIN32)
  // Windows has no poll for pipes: only a file is known to be ready.
  struct _stat64 status;
  return ::_fstat64(descriptor_, &status) == 0 && (status.st_mode & _S_IFMT) == _S_IFREG;
#else
  pollfd request{descriptor_, POLLIN, 0};
  // An error or a hang-up counts as ready: the read reports it at once.
  return ::poll(&request, 1, 0) != 0;
#endif
}

}  // namespace waldci::csv
