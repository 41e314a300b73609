#include "DecimalFormat.h"

#include <bit>
#include <charconv>
#include <stdexcept>
#include <vector>

namespace waldci {

namespace {

__extension__ typedef unsigned __int128 u128;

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

// The magnitude's exact decimal digits, split at the point: integer part
// without leading zeros ("0" when it is zero), fraction with every digit.
struct ExactDigits {
  std::string integer;
  std::string fraction;
};

ExactDigits exactDigits(const Extended::Parts& parts) {
  BigDecimal number(parts.significand);
  if (parts.exponent >= 0) {
    number.multiplyByPowerOf(2, parts.exponent);
    return {number.digits(), ""};
  }
  // m × 2^-k = m × 5^k / 10^k: the digits of m × 5^k with k of them after the point.
  const auto fractionLength = static_cast<std::size_t>(-parts.exponent);
  number.multiplyByPowerOf(5, -parts.exponent);
  std::string all = number.digits();
  if (all.size() <= fractionLength) all.insert(0, fractionLength - all.size() + 1, '0');
  const std::size_t split = all.size() - fractionLength;
  return {all.substr(0, split), all.substr(split)};
}

// Adds one to a string of decimal digits.
void incrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

// Decimal digits of a 128-bit integer, with 64-bit divisions where it fits.
std::string toDigits(u128 value) {
  constexpr std::uint64_t kTenToNineteen = 10'000'000'000'000'000'000u;
  char buffer[40];
  char* const end = buffer + sizeof buffer;
  char* p = end;
  auto writeLow = [&p](std::uint64_t low, bool pad) {
    char* const stop = p - 19;
    do {
      *--p = static_cast<char>('0' + low % 10);
      low /= 10;
    } while (low != 0 || (pad && p != stop));
  };
  while (value > ~std::uint64_t{0}) {
    writeLow(static_cast<std::uint64_t>(value % kTenToNineteen), true);
    value /= kTenToNineteen;
  }
  writeLow(static_cast<std::uint64_t>(value), false);
  return std::string(p, end);
}

int bitWidth(u128 value) {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  if (high != 0) return 128 - std::countl_zero(high);
  return 64 - std::countl_zero(static_cast<std::uint64_t>(value));
}

// The magnitude × 10^decimals rounded half away from zero, as decimal digits,
// in 128-bit integers; false when the numbers do not fit.
bool roundScaledFast(const Extended::Parts& parts, int decimals, std::string& digits) {
  if (decimals > 19) return false;
  std::uint64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const u128 scaled = static_cast<u128>(parts.significand) * scale;  // below 2^128
  if (parts.exponent >= 0) {
    if (bitWidth(scaled) + parts.exponent > 127) return false;
    digits = toDigits(scaled << parts.exponent);
    return true;
  }
  const int shift = -parts.exponent;
  if (shift > 127) return false;
  u128 rounded = scaled >> shift;
  const u128 half = static_cast<u128>(1) << (shift - 1);
  if ((scaled & ((half << 1) - 1)) >= half) ++rounded;
  digits = toDigits(rounded);
  return true;
}

std::string roundScaledExact(const Extended::Parts& parts, int decimals) {
  ExactDigits exact = exactDigits(parts);
  const auto places = static_cast<std::size_t>(decimals);
  if (exact.fraction.size() <= places) {
    exact.fraction.append(places - exact.fraction.size(), '0');
    return exact.integer + exact.fraction;
  }
  const bool roundUp = exact.fraction[places] >= '5';
  std::string digits = exact.integer + exact.fraction.substr(0, places);
  if (roundUp) incrementDigits(digits);
  return digits;
}

}  // namespace

std::string FormatFixed(Extended value, int width, int decimals) {
  if (decimals < 0) throw std::invalid_argument("FormatFixed: negative number of decimals");
  const Extended::Parts parts = value.decompose();

  std::string digits;
  if (parts.significand == 0) {
    digits = "0";
  } else if (!roundScaledFast(parts, decimals, digits)) {
    digits = roundScaledExact(parts, decimals);
  }
  // At least one digit before the point.
  const auto places = static_cast<std::size_t>(decimals);
  if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
  const std::size_t integerLength = digits.size() - places;
  const std::size_t length = (parts.negative ? 1 : 0) + digits.size() + (places > 0 ? 1 : 0);
  const std::size_t padding =
      static_cast<std::size_t>(width) > length ? static_cast<std::size_t>(width) - length : 0;

  std::string text;
  text.reserve(padding + length);
  text.append(padding, ' ');
  if (parts.negative) text += '-';
  text.append(digits, 0, integerLength);
  if (places > 0) text.append(1, '.').append(digits, integerLength);
  return text;
}

std::string FormatInteger(std::int32_t value) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string ExactDecimal(Extended value) {
  const Extended::Parts parts = value.decompose();
  if (parts.significand == 0) return "0";
  ExactDigits exact = exactDigits(parts);
  exact.fraction.erase(exact.fraction.find_last_not_of('0') + 1);
  std::string text = parts.negative ? "-" : "";
  text += exact.integer;
  if (!exact.fraction.empty()) text += "." + exact.fraction;
  return text;
}

}  // namespace waldci
