// Checks the decimal texts of random binary values against exact integer
// arithmetic in GMP: the rounded scaled value for FormatFixed, and a
// cross-multiplication for ExactDecimal.
#include <gmp.h>
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <stdexcept>
#include <string>

#include "DecimalFormat.h"
#include "ResultLines.h"
#include "SixByteReal.h"
#include "TestSupport.h"

namespace waldci {
namespace {

class Integer {
 public:
  explicit Integer(std::uint64_t value = 0) { mpz_init_set_ui(value_, value); }
  ~Integer() { mpz_clear(value_); }
  Integer(const Integer&) = delete;
  Integer& operator=(const Integer&) = delete;
  mpz_ptr get() { return value_; }
  mpz_srcptr get() const { return value_; }
  std::string digits() const {
    std::string text(mpz_sizeinbase(value_, 10) + 1, '\0');
    mpz_get_str(text.data(), 10, value_);
    text.resize(text.find('\0'));
    return text;
  }

 private:
  mpz_t value_;
};

// ±significand × 2^exponent × 10^decimals rounded half away from zero, written
// with the point `decimals` places from the right; nothing when the rounded
// magnitude needs more than 64 bits.
std::optional<std::string> RoundedText(const Extended::Parts& parts, int decimals) {
  Integer scaled(parts.significand);
  Integer power;
  mpz_ui_pow_ui(power.get(), 10, static_cast<unsigned long>(decimals));
  mpz_mul(scaled.get(), scaled.get(), power.get());
  if (parts.exponent >= 0) {
    mpz_mul_2exp(scaled.get(), scaled.get(), static_cast<mp_bitcnt_t>(parts.exponent));
  } else {
    // floor(scaled / 2^k + 1/2) = floor((scaled + 2^(k-1)) / 2^k)
    const auto k = static_cast<mp_bitcnt_t>(-parts.exponent);
    Integer half(1);
    mpz_mul_2exp(half.get(), half.get(), k - 1);
    mpz_add(scaled.get(), scaled.get(), half.get());
    mpz_fdiv_q_2exp(scaled.get(), scaled.get(), k);
  }
  if (mpz_sizeinbase(scaled.get(), 2) > 64) return std::nullopt;
  std::string digits = scaled.digits();
  const auto places = static_cast<std::size_t>(decimals);
  if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
  digits.insert(digits.size() - places, 1, '.');
  return (parts.negative ? "-" : "") + digits;
}

// A random value: mostly a full 64-bit significand at any scale, and every
// fourth time an odd integer over 2^(decimals + 1), whose last decimal is a 5
// just behind the digits kept: a tie.
Extended RandomValue(std::mt19937_64& random, int decimals, bool tie) {
  const bool negative = random() & 1;
  if (tie) return Extended::compose(negative, (random() >> 40) | 1, -(decimals + 1));
  const int exponent = static_cast<int>(random() % 200) - 200;
  return Extended::compose(negative, random() | (std::uint64_t{1} << 63), exponent);
}

TEST(FormatFixedReference, AgreesWithExactIntegerRounding) {
  std::mt19937_64 random(2024);
  int refused = 0;
  for (int i = 0; i < 100000; ++i) {
    const int decimals = 1 + static_cast<int>(random() % kMaxFixedDecimals);
    const Extended value = RandomValue(random, decimals, i % 4 == 0);
    const std::optional<std::string> expected = RoundedText(value.decompose(), decimals);
    if (!expected) {
      ++refused;
      ASSERT_THROW(FormatFixed(value, 0, decimals), std::invalid_argument)
          << ExactDecimal(value) << " to " << decimals;
      continue;
    }
    ASSERT_EQ(FormatFixed(value, 0, decimals), *expected)
        << ExactDecimal(value) << " to " << decimals;
  }
  // Both sides of the range were reached.
  EXPECT_GT(refused, 0);
  EXPECT_LT(refused, 50000);
}

// A six-byte real's percentage with two decimals, from its bits in one word,
// against the same exact rounding: every exponent, and ties.
TEST(PercentReference, AgreesWithExactIntegerRounding) {
  std::mt19937_64 random(129);
  int refused = 0;
  for (int i = 0; i < 100000; ++i) {
    const bool negative = random() & 1;
    SixByteReal value;
    if (i % 4 == 0) {
      // An odd multiple of 1/32: 100 × value ends in a 5 just behind the
      // second decimal (3.125 for 1/32), a tie.
      const Extended tie = Extended::compose(negative, (random() >> 40) | 1, -5);
      value = NarrowToSixByteReal(tie);
    } else {
      value = SixByteReal::pack(negative, static_cast<std::uint8_t>(random()), random());
    }
    // 100 × value, exactly: the significand times 100 at the value's scale.
    const Extended::Parts percent{
        value.sign(), value.isZero() ? 0 : value.significand() * 100,
        value.exponent() - SixByteReal::kExponentBias - SixByteReal::kFractionBits};
    const std::optional<std::string> expected = RoundedText(percent, 2);
    const std::string shown = ExactDecimal(WidenSixByteReal(value));
    if (!expected) {
      ++refused;
      ASSERT_THROW(Percent(value), std::invalid_argument) << shown;
      continue;
    }
    const FixedPoint number = Percent(value);
    std::string text(number.length(), '?');
    number.write(text.data());
    ASSERT_EQ(text, value.isZero() ? "0.00" : *expected) << shown;
  }
  // Both sides of the range were reached.
  EXPECT_GT(refused, 0);
  EXPECT_LT(refused, 50000);
}

// The text is exact when its digits D with k of them after the point satisfy
// D / 10^k = significand × 2^exponent, that is D × 2^-exponent = significand × 10^k.
TEST(ExactDecimalReference, IsTheValueToTheLastDigit) {
  std::mt19937_64 random(1332);
  for (int i = 0; i < 20000; ++i) {
    const Extended value = RandomValue(random, 20, i % 4 == 0);
    const Extended::Parts parts = value.decompose();
    const std::string text = ExactDecimal(value);
    SCOPED_TRACE(text);

    std::string digits = text.substr(parts.negative ? 1 : 0);
    const std::size_t point = digits.find('.');
    std::size_t decimals = 0;
    if (point != std::string::npos) {
      decimals = digits.size() - point - 1;
      digits.erase(point, 1);
      ASSERT_NE(text.back(), '0');
    }
    ASSERT_EQ(text.front() == '-', parts.negative);

    Integer left;
    ASSERT_EQ(mpz_set_str(left.get(), digits.c_str(), 10), 0);
    Integer right(parts.significand);
    Integer power;
    mpz_ui_pow_ui(power.get(), 10, decimals);
    mpz_mul(right.get(), right.get(), power.get());
    if (parts.exponent < 0) {
      mpz_mul_2exp(left.get(), left.get(), static_cast<mp_bitcnt_t>(-parts.exponent));
    } else {
      mpz_mul_2exp(right.get(), right.get(), static_cast<mp_bitcnt_t>(parts.exponent));
    }
    ASSERT_EQ(mpz_cmp(left.get(), right.get()), 0);
  }
}

}  // namespace
}  // namespace waldci
