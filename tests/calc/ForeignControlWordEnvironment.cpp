// Runs every test of its program under the x87 control word given in
// hexadecimal in WALDCI_FOREIGN_CONTROL_WORD, as a library of the process
// might have loaded it (24-bit or 53-bit precision, another rounding mode),
// and checks afterwards that the calculations gave that control word back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace {

std::uint16_t CurrentControlWord() {
  std::uint16_t word = 0;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

void LoadControlWord(std::uint16_t word) {
  asm volatile("fldcw %0" : : "m"(word));
}

class ForeignControlWord : public testing::Environment {
 public:
  void SetUp() override {
    const char* text = std::getenv("WALDCI_FOREIGN_CONTROL_WORD");
    ASSERT_NE(text, nullptr) << "WALDCI_FOREIGN_CONTROL_WORD names no control word";
    foreign_ = static_cast<std::uint16_t>(std::strtoul(text, nullptr, 16));
    own_ = CurrentControlWord();
    LoadControlWord(foreign_);
  }

  void TearDown() override {
    EXPECT_EQ(CurrentControlWord(), foreign_) << "a calculation left another control word behind";
    LoadControlWord(own_);
  }

 private:
  std::uint16_t own_ = 0;
  std::uint16_t foreign_ = 0;
};

[[maybe_unused]] testing::Environment* const kForeignControlWord =
    testing::AddGlobalTestEnvironment(new ForeignControlWord);

}  // namespace
