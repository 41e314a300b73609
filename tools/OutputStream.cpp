#include "OutputStream.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "BatchErrors.h"

namespace waldci::batch {

namespace {

constexpr std::size_t kBufferBytes = 1 << 20;

[[noreturn]] void throwWriteError() {
  throw OutputError(std::string("cannot write the output: ") + std::strerror(errno));
}

}  // namespace

void UseLargeBuffer(std::FILE* stream) {
  // Without the buffer the stream keeps its own, smaller one.
  std::setvbuf(stream, nullptr, _IOFBF, kBufferBytes);
}

void WriteText(std::FILE* stream, std::string_view text) {
  if (std::fwrite(text.data(), 1, text.size(), stream) != text.size()) throwWriteError();
}

void FinishOutput(std::FILE* stream) {
  if (std::fflush(stream) != 0 || std::ferror(stream)) throwWriteError();
}

}  // namespace waldci::batch
