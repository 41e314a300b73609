#include "OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "OutputFailure.h"
#include "SignalCleanup.h"

namespace waldci::cli {

namespace {

// The permissions a file made with mode 0666 gets under the process's umask.
mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Where the output under way goes when the target's folder takes no new
// file: it is copied over the target from there.
std::string temporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

std::FILE* streamOver(int descriptor, const std::string& path) {
  std::FILE* stream = descriptor < 0 ? nullptr : ::fdopen(descriptor, "wb");
  if (stream == nullptr) {
    const int error = errno;
    if (descriptor >= 0) ::close(descriptor);
    FailToWrite(path, error);
  }
  return stream;
}

}  // namespace

OutputFile::OutputFile(const std::string& path, int input)
    : path_(path), target_(OpenOutputTarget(path, input)) {
  if (target_.kind == TargetKind::Stream) {
    stream_ = streamOver(target_.descriptor.release(), path_);
    return;
  }
  RemovePendingNameOnSignals();
  stageOutput();
  stream_ = streamOver(::fcntl(staged_->descriptor(), F_DUPFD_CLOEXEC, 0), path_);
}

void OutputFile::stageOutput() {
  int besideError = 0;
  if (target_.kind == TargetKind::NewFile || !target_.name.empty()) {
    try {
      staged_.emplace(target_.folder, target_.name);
      stagedBesideTarget_ = true;
      return;
    } catch (const std::system_error& error) {
      besideError = error.code().value();
    }
    if (target_.kind == TargetKind::NewFile) FailToWrite(path_, besideError);
  }
  try {
    staged_.emplace(temporaryFolder(), "waldci-output");
  } catch (const std::system_error& error) {
    // The folder's reason, where there was one, is the one the caller can act on.
    FailToWrite(path_, besideError != 0 ? besideError : error.code().value());
  }
}

OutputFile::~OutputFile() {
  if (stream_ != nullptr) std::fclose(stream_);
}

void OutputFile::closeStream() {
  const bool written = std::fflush(stream_) == 0 && !std::ferror(stream_);
  const int error = errno;
  const bool closed = std::fclose(stream_) == 0;
  stream_ = nullptr;
  if (!written || !closed) FailToWrite(path_, written ? errno : error);
}

bool OutputFile::tookOldAttributes() {
  const struct stat& old = target_.status;
  if (!stagedBesideTarget_ || old.st_nlink != 1) return false;
  const int file = staged_->descriptor();
  struct stat staged {};
  // On another file system than its folder, the file is mounted on its own
  // (a bind mount, as containers mount /etc/resolv.conf): no rename over it.
  if (::fstat(file, &staged) != 0 || staged.st_dev != old.st_dev) return false;
  if ((staged.st_uid != old.st_uid || staged.st_gid != old.st_gid) &&
      ::fchown(file, old.st_uid, old.st_gid) != 0) {
    return false;
  }
  // After fchown, which clears the set-user-ID and set-group-ID bits.
  return ::fchmod(file, old.st_mode & 07777) == 0;
}

void OutputFile::commit() {
  closeStream();
  if (!staged_) return;
  try {
    const int file = staged_->descriptor();
    const auto check = [](bool done) {
      if (!done) throw std::system_error(errno, std::generic_category());
    };
    if (target_.kind == TargetKind::NewFile) {
      check(::fchmod(file, newFileMode()) == 0);
    } else if (!tookOldAttributes()) {
      staged_->copyOver(target_.descriptor.get());
      return;
    }
    // On disk before it takes the name, so that a crash can't leave the
    // name on an empty file.
    check(::fsync(file) == 0);
    staged_->takeFinalName();
  } catch (const std::system_error& error) {
    FailToWrite(path_, error.code().value());
  }
}

}  // namespace waldci::cli
