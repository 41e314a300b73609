#include "OutputStream.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "BatchErrors.h"

namespace waldci::batch {

namespace {

constexpr std::size_t kBufferBytes = std::size_t{64} << 10;

[[noreturn]] void throwWriteError() {
  throw OutputError(std::string("cannot write the output: ") + std::strerror(errno));
}

}  // namespace

void UseFullBuffering(std::FILE* stream) {
  // A size for the C libraries that take it (glibc picks its own); a chunk
  // larger than the buffer goes out straight from the chunk.
  std::setvbuf(stream, nullptr, _IOFBF, kBufferBytes);
}

void WriteText(std::FILE* stream, std::string_view text) {
  if (std::fwrite(text.data(), 1, text.size(), stream) != text.size()) throwWriteError();
}

void FinishOutput(std::FILE* stream) {
  if (std::fflush(stream) != 0 || std::ferror(stream)) throwWriteError();
}

}  // namespace waldci::batch
