#include "OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "StreamErrors.h"

namespace waldci::cli {

namespace {

// The file under way, for the signal handler: a fixed buffer, as a handler
// may only read memory that nothing is changing.
char gPending[4096];
volatile std::sig_atomic_t gHavePending = 0;

extern "C" void removePendingAndDie(int signal) {
  if (gHavePending) ::unlink(gPending);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void watchSignals() {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction action {};
    action.sa_handler = removePendingAndDie;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
  }
}

[[noreturn]] void fail(const std::string& what, const std::string& path, int error) {
  throw csv::OutputError("cannot " + what + " '" + path + "': " + std::strerror(error));
}

// The permissions a file made with mode 0666 gets under the process's umask.
mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

OutputFile::OutputFile(const std::string& path) : path_(path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) fail("write to", path, EISDIR);
  temporaryPath_ = folder + "." + name + ".waldci-XXXXXX";
  if (temporaryPath_.size() >= sizeof gPending) fail("write to", path, ENAMETOOLONG);

  const int descriptor = ::mkstemp(temporaryPath_.data());
  if (descriptor < 0) fail("write to", path, errno);
  std::memcpy(gPending, temporaryPath_.c_str(), temporaryPath_.size() + 1);
  gHavePending = 1;
  watchSignals();
  stream_ = ::fdopen(descriptor, "wb");
  if (stream_ == nullptr) {
    const int error = errno;
    ::close(descriptor);
    discard();
    fail("write to", path, error);
  }
}

OutputFile::~OutputFile() {
  if (stream_ != nullptr) std::fclose(stream_);
  stream_ = nullptr;
  discard();
}

void OutputFile::discard() {
  if (!gHavePending) return;
  gHavePending = 0;
  ::unlink(temporaryPath_.c_str());
}

void OutputFile::commit() {
  struct stat existing {};
  const mode_t mode =
      ::stat(path_.c_str(), &existing) == 0 ? existing.st_mode & 07777 : newFileMode();
  const bool written =
      std::fflush(stream_) == 0 && !std::ferror(stream_) && ::fchmod(::fileno(stream_), mode) == 0;
  const int error = errno;
  const bool closed = std::fclose(stream_) == 0;
  stream_ = nullptr;
  if (!written || !closed) {
    discard();
    fail("write to", path_, written ? errno : error);
  }
  if (::rename(temporaryPath_.c_str(), path_.c_str()) != 0) {
    const int renameError = errno;
    discard();
    fail("write to", path_, renameError);
  }
  gHavePending = 0;
}

}  // namespace waldci::cli
