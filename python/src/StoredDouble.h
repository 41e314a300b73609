#pragma once

#include <bit>
#include <cstdint>

#include "SixByteReal.h"

namespace waldci::python {

// A stored value as a double, which holds every six-byte real exactly: the
// sign, the exponent rebiased, the 39 fraction bits at the top of the 52.
inline double StoredDouble(SixByteReal value) {
  if (value.isZero()) return 0.0;
  constexpr int kDoubleBias = 1023;
  constexpr int kDoubleFractionBits = 52;
  const std::uint64_t exponent =
      static_cast<std::uint64_t>(value.exponent() - SixByteReal::kExponentBias + kDoubleBias);
  const std::uint64_t bits = std::uint64_t{value.sign()} << 63 | exponent << kDoubleFractionBits |
                             value.fraction() << (kDoubleFractionBits - SixByteReal::kFractionBits);
  return std::bit_cast<double>(bits);
}

}  // namespace waldci::python
