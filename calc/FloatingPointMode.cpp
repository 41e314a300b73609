#include "FloatingPointMode.h"

namespace waldci {

#if defined(__i386__) || defined(__x86_64__)

namespace {

#if defined(__x86_64__) || defined(__SSE__)
constexpr bool kHasSse = true;
#else
constexpr bool kHasSse = false;
#endif

// The status flags of MXCSR, below its control bits.
constexpr std::uint32_t kSseFlags = 0x003F;

inline std::uint16_t storedFpuControlWord() {
  std::uint16_t controlWord = 0;
  asm volatile("fnstcw %0" : "=m"(controlWord));
  return controlWord;
}

inline std::uint32_t storedSseControl() {
  std::uint32_t control = 0;
  if constexpr (kHasSse) asm volatile("stmxcsr %0" : "=m"(control));
  return control;
}

}  // namespace

void SetProgramFloatingPointMode() {
  const std::uint16_t controlWord = kProgramFpuControlWord;
  asm volatile(
      "fninit\n\t"
      "fldcw %0"
      :
      : "m"(controlWord));
  if constexpr (kHasSse) {
    const std::uint32_t control = kProgramSseControl;
    asm volatile("ldmxcsr %0" : : "m"(control));
  }
}

FloatingPointModeGuard::FloatingPointModeGuard() {
  if (storedFpuControlWord() != kProgramFpuControlWord) [[unlikely]] {
    // The whole environment, so that the status flags our steps raise cannot
    // trap later under a control word that unmasks them.
    asm volatile("fnstenv %0" : "=m"(fpuEnvironment_));
    asm volatile("fldcw %0" : : "m"(kProgramFpuControlWord));
    restoreFpu_ = true;
  }
  if constexpr (kHasSse) {
    sse_ = storedSseControl();
    if ((sse_ & ~kSseFlags) != kProgramSseControl) [[unlikely]] {
      const std::uint32_t control = kProgramSseControl | (sse_ & kSseFlags);
      asm volatile("ldmxcsr %0" : : "m"(control));
      restoreSse_ = true;
    }
  }
}

FloatingPointModeGuard::~FloatingPointModeGuard() {
  if (restoreFpu_) asm volatile("fldenv %0" : : "m"(fpuEnvironment_));
  // The flags as they were found: SSE raises nothing when they are loaded.
  if (restoreSse_) asm volatile("ldmxcsr %0" : : "m"(sse_));
}

#else

void SetProgramFloatingPointMode() {
  std::fesetenv(FE_DFL_ENV);
}

FloatingPointModeGuard::FloatingPointModeGuard() {
  std::fegetenv(&environment_);
  std::fesetenv(FE_DFL_ENV);
}

FloatingPointModeGuard::~FloatingPointModeGuard() {
  std::fesetenv(&environment_);
}

#endif

}  // namespace waldci
