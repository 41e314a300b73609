// Loaded into waldci-batch with LD_PRELOAD: before main runs, loads the x87
// control word given in hexadecimal in WALDCI_FOREIGN_CONTROL_WORD and the
// SSE control (MXCSR) given in WALDCI_FOREIGN_SSE_CONTROL, as a library of
// the process might: double arithmetic on x86-64 runs on SSE, so its
// rounding and flush-to-zero bits matter as much as the x87 word does.
#include <cstdint>
#include <cstdlib>

namespace {

[[gnu::constructor]] void LoadForeignFloatingPointMode() {
  if (const char* text = std::getenv("WALDCI_FOREIGN_CONTROL_WORD")) {
    const auto word = static_cast<std::uint16_t>(std::strtoul(text, nullptr, 16));
    asm volatile("fldcw %0" : : "m"(word));
  }
  if (const char* text = std::getenv("WALDCI_FOREIGN_SSE_CONTROL")) {
    const auto control = static_cast<std::uint32_t>(std::strtoul(text, nullptr, 16));
    asm volatile("ldmxcsr %0" : : "m"(control));
  }
}

}  // namespace
