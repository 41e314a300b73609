#include "OutputTarget.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "OutputFailure.h"

namespace waldci::cli {

namespace {

constexpr std::string_view kIsTheInput = "it is the input file, which the output would overwrite";
constexpr std::string_view kLinkToNothing = "it is a symbolic link to a file that does not exist";

bool sameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// The process's standard output or error if `file` is the file it writes
// to, else -1. A name for it, such as /dev/stdout, is written through the
// stream the caller handed over, as the caller opened it: appending, or a
// socket, which can't be opened by name.
int standardStreamOf(const struct stat& file) {
  for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat status {};
    if (::fstat(stream, &status) == 0 && sameFile(status, file)) return stream;
  }
  return -1;
}

OutputTarget throughStream(const std::string& path, int stream) {
  OutputTarget target;
  target.kind = TargetKind::Stream;
  target.descriptor.reset(::fcntl(stream, F_DUPFD_CLOEXEC, 0));
  if (!target.descriptor) FailToWrite(path, errno);
  return target;
}

// Finds the folder and the name of the opened regular file: its path with
// every symbolic link followed, if that still leads to it.
void findName(const std::string& path, OutputTarget& target) {
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                         &std::free);
  struct stat status {};
  if (!real || ::stat(real.get(), &status) != 0 || !sameFile(status, target.status)) return;
  const std::string resolved(real.get());
  const std::size_t slash = resolved.rfind('/');
  target.folder = resolved.substr(0, slash + 1);
  target.name = resolved.substr(slash + 1);
}

// What a path that could not be opened (for the errno value `error`) gives:
// a new file where nothing holds its name, else the reason.
OutputTarget newFileOrFailure(const std::string& path, int error) {
  struct stat status {};
  if (error == ENXIO && ::stat(path.c_str(), &status) == 0) {
    if (const int stream = standardStreamOf(status); stream >= 0)
      return throughStream(path, stream);
  }
  if (error != ENOENT) FailToWrite(path, error);
  // Something holds the name, yet nothing was found: a link to nothing.
  if (::lstat(path.c_str(), &status) == 0) FailToWrite(path, kLinkToNothing);
  OutputTarget target;
  const std::size_t slash = path.rfind('/');
  target.folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  target.name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (target.name.empty()) FailToWrite(path, EISDIR);
  return target;
}

}  // namespace

OutputTarget OpenOutputTarget(const std::string& path, int input) {
  OutputTarget target;
  // Opening checks the caller's right to write, as cp does, and changes
  // nothing: no O_CREAT, no O_TRUNC.
  target.descriptor.reset(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  if (!target.descriptor) return newFileOrFailure(path, errno);
  if (::fstat(target.descriptor.get(), &target.status) != 0) FailToWrite(path, errno);

  struct stat inputStatus {};
  if (S_ISREG(target.status.st_mode) && ::fstat(input, &inputStatus) == 0 &&
      sameFile(inputStatus, target.status)) {
    FailToWrite(path, kIsTheInput);
  }
  if (const int stream = standardStreamOf(target.status); stream >= 0) {
    return throughStream(path, stream);
  }
  if (!S_ISREG(target.status.st_mode)) {
    target.kind = TargetKind::Stream;
    return target;
  }
  target.kind = TargetKind::RegularFile;
  findName(path, target);
  return target;
}

}  // namespace waldci::cli
