// Runs every test of its program under the floating-point mode a library of
// the process might have loaded: the x87 control word given in hexadecimal in
// WALDCI_FOREIGN_CONTROL_WORD (24-bit or 53-bit precision, another rounding)
// and the SSE control given in WALDCI_FOREIGN_SSE_CONTROL (another rounding,
// flush to zero), either or both; and checks afterwards that the
// calculations gave that mode back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>

#include "FloatingPointMode.h"
#include "FloatingPointProbe.h"

namespace {

std::optional<std::uint32_t> HexadecimalVariable(const char* name) {
  const char* text = std::getenv(name);
  if (text == nullptr) return std::nullopt;
  return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 16));
}

void LoadFpuControlWord(std::uint16_t word) {
  asm volatile("fldcw %0" : : "m"(word));
}

void LoadSseControl(std::uint32_t control) {
  asm volatile("ldmxcsr %0" : : "m"(control));
}

// The SSE control bits, without the status flags the tests raise.
std::uint32_t SseControlBits() {
  return waldci::test_support::CurrentSseControl() & ~std::uint32_t{0x3F};
}

class ForeignFloatingPointMode : public testing::Environment {
 public:
  void SetUp() override {
    const std::optional<std::uint32_t> word = HexadecimalVariable("WALDCI_FOREIGN_CONTROL_WORD");
    sse_ = HexadecimalVariable("WALDCI_FOREIGN_SSE_CONTROL");
    ASSERT_TRUE(word || sse_) << "neither WALDCI_FOREIGN_CONTROL_WORD nor "
                                 "WALDCI_FOREIGN_SSE_CONTROL names a mode";
    ownFpu_ = waldci::test_support::CurrentFpuControlWord();
    ownSse_ = waldci::test_support::CurrentSseControl();
    fpu_ = word ? static_cast<std::uint16_t>(*word) : ownFpu_;
    LoadFpuControlWord(fpu_);
    if (sse_) LoadSseControl(*sse_);
  }

  void TearDown() override {
    EXPECT_EQ(waldci::test_support::CurrentFpuControlWord(), fpu_)
        << "a calculation left another control word behind";
    if (sse_) {
      EXPECT_EQ(SseControlBits(), *sse_) << "a calculation left another SSE control behind";
    }
    LoadFpuControlWord(ownFpu_);
    LoadSseControl(ownSse_);
  }

 private:
  std::uint16_t ownFpu_ = 0;
  std::uint32_t ownSse_ = 0;
  std::uint16_t fpu_ = 0;
  std::optional<std::uint32_t> sse_;
};

[[maybe_unused]] testing::Environment* const kForeignFloatingPointMode =
    testing::AddGlobalTestEnvironment(new ForeignFloatingPointMode);

}  // namespace
