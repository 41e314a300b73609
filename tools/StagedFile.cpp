#include "StagedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <random>
#include <system_error>

#include "SignalCleanup.h"

namespace waldci::cli {

namespace {

[[noreturn]] void failWith(int error) {
  throw std::system_error(error, std::generic_category());
}

[[noreturn]] void failWithErrno() {
  failWith(errno);
}

std::string openableFolder(const std::string& folder) {
  return folder.empty() ? "." : folder;
}

// The name under which the kernel lets any process link its own open file.
std::string selfPath(int descriptor) {
  return "/proc/self/fd/" + std::to_string(descriptor);
}

// Six characters for a hidden name, as mkstemp picks them.
std::string randomSuffix() {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device source;
  std::string suffix(6, ' ');
  for (char& letter : suffix) letter = kLetters[source() % (sizeof kLetters - 1)];
  return suffix;
}

}  // namespace

StagedFile::StagedFile(const std::string& folder, const std::string& name)
    : folder_(folder), name_(name) {
  if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
#ifdef O_TMPFILE
  file_.reset(::open(openableFolder(folder_).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666));
  // It can be named at the end only through /proc.
  if (file_ && ::access(selfPath(file_.get()).c_str(), F_OK) == 0) return;
  // EISDIR or EOPNOTSUPP: a kernel or a file system without unnamed files.
  if (!file_ && errno != EISDIR && errno != EOPNOTSUPP) failWithErrno();
#endif
  std::string pattern = folder_ + "." + name_ + ".waldci-XXXXXX";
  file_.reset(::mkostemp(pattern.data(), O_CLOEXEC));
  if (!file_) failWithErrno();
  hiddenPath_ = pattern;
  if (!SetPendingName(hiddenPath_)) {
    dropHiddenName();
    failWith(ENAMETOOLONG);
  }
}

StagedFile::~StagedFile() {
  dropHiddenName();
}

void StagedFile::dropHiddenName() {
  if (hiddenPath_.empty()) return;
  ClearPendingName();
  ::unlink(hiddenPath_.c_str());
  hiddenPath_.clear();
}

void StagedFile::linkUnderHiddenName() {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string path = folder_ + "." + name_ + ".waldci-" + randomSuffix();
    if (::linkat(AT_FDCWD, selfPath(file_.get()).c_str(), AT_FDCWD, path.c_str(),
                 AT_SYMLINK_FOLLOW) != 0) {
      if (errno == EEXIST) continue;
      failWithErrno();
    }
    // Set only once the name is ours: a signal just before would leave it,
    // one after a failed attempt must not remove another's file.
    hiddenPath_ = path;
    if (!SetPendingName(hiddenPath_)) {
      dropHiddenName();
      failWith(ENAMETOOLONG);
    }
    return;
  }
  failWith(EEXIST);
}

void StagedFile::takeFinalName() {
  const std::string finalPath = folder_ + name_;
  if (hiddenPath_.empty()) {
    // A name nobody holds is taken at once; linkat never replaces.
    if (::linkat(AT_FDCWD, selfPath(file_.get()).c_str(), AT_FDCWD, finalPath.c_str(),
                 AT_SYMLINK_FOLLOW) == 0) {
      return;
    }
    if (errno != EEXIST) failWithErrno();
    linkUnderHiddenName();
  }
  if (::rename(hiddenPath_.c_str(), finalPath.c_str()) != 0) failWithErrno();
  ClearPendingName();
  hiddenPath_.clear();
}

void StagedFile::copyOver(int target) const {
  struct stat staged {};
  if (::fstat(file_.get(), &staged) != 0) failWithErrno();
  const off_t size = staged.st_size;
  if (size > 0) {
    if (const int error = ::posix_fallocate(target, 0, size); error != 0) failWith(error);
  }
  std::array<char, 1 << 16> buffer;
  for (off_t at = 0; at < size;) {
    const ssize_t got = ::pread(file_.get(), buffer.data(), buffer.size(), at);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) failWith(got < 0 ? errno : EIO);
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::pwrite(target, buffer.data() + done, got - done, at + done);
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) failWithErrno();
      done += put;
    }
    at += got;
  }
  if (::ftruncate(target, size) != 0 || ::fsync(target) != 0) failWithErrno();
}

}  // namespace waldci::cli
