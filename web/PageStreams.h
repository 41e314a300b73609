#pragma once

#include <cstddef>
#include <string_view>

#include "ByteSink.h"
#include "ByteSource.h"

namespace waldci::web {

// The file the page's worker reads, handed over by its JavaScript
// (Module.readInput) in slices, so that no more of it is held at once.
class PageFileSource final : public csv::ByteSource {
 public:
  std::size_t read(char* buffer, std::size_t size) override;
  // A file is always there to read.
  bool ready() const override { return true; }
};

// The bytes of one of the run's outputs handed to the worker's JavaScript
// (Module.writeOutput), which gathers them into the file to download.
class PageSink final : public csv::ByteSink {
 public:
  enum class Channel : int { Output = 0, Messages = 1 };

  explicit PageSink(Channel channel) : channel_(channel) {}
  void write(std::string_view bytes) override;
  void flush() override;

 private:
  Channel channel_;
};

}  // namespace waldci::web
