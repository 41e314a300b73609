#include "SixByteReal.h"

#include "Errors.h"

namespace waldci {

namespace {
// The bits of an extended significand that a six-byte real has no room for.
constexpr int kCutBits = 64 - SixByteReal::kSignificandBits;  // 24
}  // namespace

Extended WidenSixByteReal(SixByteReal value) {
  if (value.isZero()) return Extended();
  // value = 1.f × 2^(E - 129) = (2^39 + f) × 2^(E - 129 - 39)
  return Extended::compose(
      value.sign(), value.significand(),
      value.exponent() - SixByteReal::kExponentBias - SixByteReal::kFractionBits);
}

SixByteReal NarrowToSixByteReal(Extended value) {
  const Extended::Parts parts = value.decompose();
  if (parts.significand == 0) return {};

  std::uint64_t kept = parts.significand >> kCutBits;
  const bool firstCutBit = (parts.significand >> (kCutBits - 1)) & 1;
  // Power of two of the leading bit: value = 1.xxx × 2^e.
  int e = parts.exponent + 63;
  if (firstCutBit) {
    ++kept;
    if (kept == (SixByteReal::kHiddenBit << 1)) {
      kept >>= 1;
      ++e;
    }
  }

  const int biased = e + SixByteReal::kExponentBias;
  if (biased <= 0) return {};
  if (biased >= 256) throw OverflowError();
  return SixByteReal::pack(parts.negative, static_cast<std::uint8_t>(biased),
                           kept & SixByteReal::kFractionMask);
}

}  // namespace waldci
