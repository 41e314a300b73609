#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace waldci::batch {

// Collects output text and hands it to the stream in large blocks, so that a
// row costs no system call. Raises OutputError when the stream refuses it.
class OutputBuffer {
 public:
  explicit OutputBuffer(std::FILE* output);
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  void append(std::string_view text) {
    pending_.append(text);
    if (pending_.size() >= kBlockBytes) writePending();
  }
  void append(char c) {
    pending_.push_back(c);
    if (pending_.size() >= kBlockBytes) writePending();
  }
  // Writes everything collected so far and flushes the stream.
  void flush();

 private:
  static constexpr std::size_t kBlockBytes = 64 * 1024;

  void writePending();

  std::FILE* output_;
  std::string pending_;
};

}  // namespace waldci::batch
