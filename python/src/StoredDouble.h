#pragma once

#include <cmath>

#include "SixByteReal.h"

namespace waldci::python {

// A stored value as a double, which holds every six-byte real exactly.
inline double StoredDouble(SixByteReal value) {
  const Extended::Parts parts = WidenSixByteReal(value).decompose();
  const double magnitude = std::ldexp(static_cast<double>(parts.significand), parts.exponent);
  return parts.negative ? -magnitude : magnitude;
}

}  // namespace waldci::python
