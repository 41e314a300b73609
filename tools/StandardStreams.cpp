#include "StandardStreams.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

namespace waldci::cli {

namespace {

constexpr std::size_t kBufferBytes = std::size_t{64} << 10;

}  // namespace

void UseBinaryStandardStreams() {
#if defined(_WIN32)
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
}

void UseFullBuffering(std::FILE* stream) {
  // A size for the C libraries that take it (glibc picks its own); a chunk
  // larger than the buffer goes out straight from the chunk.
  std::setvbuf(stream, nullptr, _IOFBF, kBufferBytes);
}

}  // namespace waldci::cli
