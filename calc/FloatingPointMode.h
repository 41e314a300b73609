#pragma once

#include <array>
#include <cfenv>
#include <cstdint>

namespace waldci {

// The floating-point mode the program computes in, in one place for the
// extended arithmetic on the x87 unit and the double arithmetic of the
// compared intervals, which x86-64 does on SSE.
//
// x87: 64-bit significand, round to nearest (ties to even), every exception
// masked. The classic word, 1332 hex, unmasks invalid operation, division by
// zero and overflow so that they trap; here the core raises those three
// itself before it stores anything, so masking them all means no hardware
// trap can end the process, from the core or from any other code.
inline constexpr std::uint16_t kProgramFpuControlWord = 0x037F;

// SSE (MXCSR without its status flags): round to nearest, every exception
// masked, subnormal numbers kept (neither flushed to zero nor read as zero).
inline constexpr std::uint32_t kProgramSseControl = 0x1F80;

// Resets the x87 unit and loads kProgramFpuControlWord, and loads
// kProgramSseControl with clear status flags. Elsewhere than on x86, loads
// the default floating-point environment.
void SetProgramFloatingPointMode();

// Loads the program's floating-point mode for as long as it lives, and then
// puts back what it found, status flags included: a library that loaded
// another mode for its own reasons (other precision, another rounding, flush
// to zero) changes no digit and gets its own back. Costs a read and a compare
// of each control word when they are already right. Elsewhere than on x86
// the whole floating-point environment is set to the default and restored.
class FloatingPointModeGuard {
 public:
  FloatingPointModeGuard();
  ~FloatingPointModeGuard();
  FloatingPointModeGuard(const FloatingPointModeGuard&) = delete;
  FloatingPointModeGuard& operator=(const FloatingPointModeGuard&) = delete;

 private:
#if defined(__i386__) || defined(__x86_64__)
  bool restoreFpu_ = false;
  bool restoreSse_ = false;
  std::uint32_t sse_ = 0;
  // As FNSTENV writes it (28 bytes); written only when the word was foreign.
  std::array<std::uint16_t, 14> fpuEnvironment_;
#else
  std::fenv_t environment_{};
#endif
};

}  // namespace waldci
