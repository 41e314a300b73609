/*
 * Hands bytes to a C stream and turns its failures into OutputError with errno's text.
 */
#include "FileSink.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "StreamErrors.h"

namespace waldci::csv {

namespace {

[[noreturn]] void throwWriteError() {
  throw OutputError(std::string("cannot write the output: ") + std::strerror(errno));
}

}  // namespace

void FileSink::write(std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) throwWriteError();
}

void FileSink::flush() {
  // The error flag is sticky, so an earlier loss shows even when this flush succeeds.
  if (std::fflush(stream_) != 0 || std::ferror(stream_)) throwWriteError();
}

}  // namespace waldci::csv
