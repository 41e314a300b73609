#include "DecimalFormat.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "UInt128.h"

namespace waldci {

namespace {

// A non-negative integer of any size in base 10^9, least significant limb first.
class BigDecimal {
 public:
  explicit BigDecimal(std::uint64_t value) {
    do {
      limbs_.push_back(static_cast<std::uint32_t>(value % kBase));
      value /= kBase;
    } while (value != 0);
  }

  void multiplyByPowerOf(std::uint32_t factor, int power) {
    // Multiply by the largest power of the factor below 2^32 at a time.
    std::uint32_t chunk = 1;
    int chunkPower = 0;
    while (static_cast<std::uint64_t>(chunk) * factor <= 0xFFFFFFFFu) {
      chunk *= factor;
      ++chunkPower;
    }
    for (; power >= chunkPower; power -= chunkPower) multiply(chunk);
    for (; power > 0; --power) multiply(factor);
  }

  std::string digits() const {
    std::string text = std::to_string(limbs_.back());
    for (auto it = limbs_.rbegin() + 1; it != limbs_.rend(); ++it) {
      const std::string limb = std::to_string(*it);
      text.append(9 - limb.size(), '0').append(limb);
    }
    return text;
  }

 private:
  static constexpr std::uint32_t kBase = 1'000'000'000;

  void multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = static_cast<std::uint64_t>(limb) * factor + carry;
      limb = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    while (carry != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
      carry /= kBase;
    }
  }

  std::vector<std::uint32_t> limbs_;
};

[[noreturn]] void throwOutOfRange() {
  throw std::invalid_argument("FixedPoint: value or number of decimals out of range");
}

// The magnitude × 10^decimals rounded half away from zero.
std::uint64_t roundedScaledMagnitude(const Extended::Parts& parts, int decimals) {
  if (decimals < 1 || decimals > kMaxFixedDecimals) throwOutOfRange();
  if (parts.significand == 0) return 0;
  // With the top bit of the significand set, a value of 2^63 or more times
  // ten does not fit in 64 bits.
  const int shift = -parts.exponent;  // magnitude = significand / 2^shift
  if (shift <= 0) throwOutOfRange();
  std::uint64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const UInt128 scaled = UInt128::product(parts.significand, scale);
  // Below one half after scaling, which the shift could not express.
  if (shift > 128) return 0;
  // Keep one bit below the point, then round on it: half goes up.
  const UInt128 rounded = ((scaled >> (shift - 1)) + UInt128(0, 1)) >> 1;
  if (rounded.high() != 0) throwOutOfRange();
  return rounded.low();
}

}  // namespace

FixedPoint::FixedPoint(const Extended::Parts& parts, int decimals)
    : FixedPoint(parts.negative, roundedScaledMagnitude(parts, decimals), decimals) {}

std::string ExactDecimal(Extended value) {
  const Extended::Parts parts = value.decompose();
  if (parts.significand == 0) return "0";
  std::string text = parts.negative ? "-" : "";
  BigDecimal number(parts.significand);
  if (parts.exponent >= 0) {
    number.multiplyByPowerOf(2, parts.exponent);
    return text + number.digits();
  }
  // m × 2^-k = m × 5^k / 10^k: the digits of m × 5^k with k of them after the point.
  const auto fractionLength = static_cast<std::size_t>(-parts.exponent);
  number.multiplyByPowerOf(5, -parts.exponent);
  std::string digits = number.digits();
  if (digits.size() <= fractionLength) digits.insert(0, fractionLength - digits.size() + 1, '0');
  digits.insert(digits.size() - fractionLength, 1, '.');
  digits.erase(digits.find_last_not_of('0') + 1);
  if (digits.back() == '.') digits.pop_back();
  return text + digits;
}

}  // namespace waldci
