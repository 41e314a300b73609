/*
 * Reads the floating-point control registers through inline assembly on x86, changing neither;
 * other processors get constant zeros.
 */
#include "FloatingPointProbe.h"

namespace waldci::test_support {

#if defined(__i386__) || defined(__x86_64__)

std::uint16_t CurrentFpuControlWord() {
  std::uint16_t controlWord = 0;
  // Without volatile, the compiler could reuse an earlier reading.
  asm volatile("fnstcw %0" : "=m"(controlWord));
  return controlWord;
}

std::uint32_t CurrentSseControl() {
  // Stays 0 on 32-bit builds without SSE.
  std::uint32_t control = 0;
#if defined(__x86_64__) || defined(__SSE__)
  asm volatile("stmxcsr %0" : "=m"(control));
#endif
  return control;
}

#else

std::uint16_t CurrentFpuControlWord() {
  return 0;
}
std::uint32_t CurrentSseControl() {
  return 0;
}

#endif

}  // namespace waldci::test_support
