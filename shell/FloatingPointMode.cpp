/*
 * Sets and reads the x87 control word on x86 processors; elsewhere setting does nothing and
 * reading gives 0.
 */
#include "FloatingPointMode.h"

namespace waldci {

#if defined(__i386__) || defined(__x86_64__)

void SetProgramFloatingPointMode() {
  const std::uint16_t controlWord = kProgramFpuControlWord;
  // fldcw follows fninit, which loads a control word itself.
  asm volatile(
      "fninit\n\t"
      "fldcw %0"
      :
      : "m"(controlWord));
}

std::uint16_t CurrentFpuControlWord() {
  std::uint16_t controlWord = 0;
  asm volatile("fnstcw %0" : "=m"(controlWord));
  return controlWord;
}

#else

void SetProgramFloatingPointMode() {}
std::uint16_t CurrentFpuControlWord() {
  return 0;
}

#endif

}  // namespace waldci
