#pragma once

#include <cstdint>
#include <string>

#include "Extended.h"

namespace waldci {

inline constexpr int kMaxFixedDecimals = 19;

// The value in fixed-point notation with `decimals` digits after a ".",
// rounded half away from zero from the exact binary value, "-" in front of a
// negative value, and blanks in front up to `width` characters. A longer text
// is returned whole.
// Precondition: 1 ≤ decimals ≤ kMaxFixedDecimals, and |value| × 10^decimals,
// rounded, below 2^64 (for two decimals, |value| below about 1.8 × 10^17);
// raises std::invalid_argument otherwise.
std::string FormatFixed(Extended value, int width, int decimals);
// The same for the exact parts of a value.
std::string FormatFixed(const Extended::Parts& parts, int width, int decimals);

// The plain decimal form of the integer, "-" in front when negative.
std::string FormatInteger(std::int32_t value);

// Every digit of the value's finite decimal expansion: no exponent, no
// trailing zeros after the point, and no point for an integer.
std::string ExactDecimal(Extended value);

}  // namespace waldci
