/*
 * Connects the engine's byte source and sinks to functions on the JavaScript module, passing
 * buffers as addresses in the module's memory.
 */
#include "PageStreams.h"

#include <emscripten/emscripten.h>

// The worker's JavaScript sets these on the module before a run.
EM_JS(std::size_t, waldci_read_input, (char* buffer, std::size_t size),
      { return Module.readInput(buffer, size); });
// The channel arrives as the enum's number: 0 for output, 1 for messages.
EM_JS(void, waldci_write_output, (int channel, const char* bytes, std::size_t size),
      { Module.writeOutput(channel, bytes, size); });
EM_JS(void, waldci_flush_output, (int channel), { Module.flushOutput(channel); });

namespace waldci::web {

std::size_t PageFileSource::read(char* buffer, std::size_t size) {
  return waldci_read_input(buffer, size);
}

void PageSink::write(std::string_view bytes) {
  // Empty writes never reach JavaScript.
  if (!bytes.empty()) waldci_write_output(static_cast<int>(channel_), bytes.data(), bytes.size());
}

void PageSink::flush() {
  waldci_flush_output(static_cast<int>(channel_));
}

}  // namespace waldci::web
