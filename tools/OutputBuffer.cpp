/*
 * Gathers text and passes it to the stream in blocks; flush() has to end the run, as the
 * destructor writes nothing.
 */
#include "OutputBuffer.h"

#include <cerrno>
#include <cstring>

#include "BatchErrors.h"

namespace waldci::batch {

namespace {

[[noreturn]] void throwWriteError() {
  throw OutputError(std::string("cannot write the output: ") + std::strerror(errno));
}

}  // namespace

OutputBuffer::OutputBuffer(std::FILE* output) : output_(output) {
  // The size is tested after appending, so the spare 1024 bytes absorb an overshoot without
  // reallocation.
  pending_.reserve(kBlockBytes + 1024);
}

void OutputBuffer::writePending() {
  if (std::fwrite(pending_.data(), 1, pending_.size(), output_) != pending_.size()) {
    throwWriteError();
  }
  pending_.clear();
}

void OutputBuffer::flush() {
  writePending();
  if (std::fflush(output_) != 0) throwWriteError();
}

}  // namespace waldci::batch
