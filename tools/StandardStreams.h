#pragma once

#include <cstdio>
#include <string_view>

#include "ByteSink.h"

namespace waldci::cli {

// Makes standard input and output carry bytes as they are, so that the tool
// writes the same bytes on every system: on Windows they would otherwise turn
// every LF written into CR LF, and every CR LF read into LF.
void UseBinaryStandardStreams();

// Buffers the stream fully, also on a terminal, which would otherwise get the
// rows line by line: they reach the stream in whole chunks, each written in
// one go. Call it before anything is written to the stream.
void UseFullBuffering(std::FILE* stream);

// Standard error, for the reports of skipped records: one that can't be
// written is lost, and the run goes on, as its rows still can be written.
class StandardErrorSink final : public csv::ByteSink {
 public:
  void write(std::string_view bytes) override {
    std::fwrite(bytes.data(), 1, bytes.size(), stderr);
  }
  void flush() override { std::fflush(stderr); }
};

}  // namespace waldci::cli
