// Loaded into waldci-batch with LD_PRELOAD: loads the x87 control word given
// in hexadecimal in WALDCI_FOREIGN_CONTROL_WORD before main runs, as a
// library of the process might.
#include <cstdint>
#include <cstdlib>

namespace {

[[gnu::constructor]] void LoadForeignControlWord() {
  const char* text = std::getenv("WALDCI_FOREIGN_CONTROL_WORD");
  if (text == nullptr) return;
  const auto word = static_cast<std::uint16_t>(std::strtoul(text, nullptr, 16));
  asm volatile("fldcw %0" : : "m"(word));
}

}  // namespace
