/*
 * Checks a 128-bit unsigned integer made of two 64-bit halves. The typed tests run hand-worked
 * cases of products, division, shifts, sums and comparison on the portable implementation and,
 * where WALDCI_HAS_NATIVE_UINT128 is defined, on the native one as well. In that build a further
 * test gives both types the same random operands and requires equal results, which reaches far
 * beyond the listed cases.
 */
#include <gtest/gtest.h>

#include <random>

#include "UInt128.h"

namespace waldci {
namespace {

constexpr std::uint64_t kMax = ~std::uint64_t{0};

template <class T>
class UInt128Test : public testing::Test {};

#if defined(WALDCI_HAS_NATIVE_UINT128)
using Implementations = testing::Types<PortableUInt128, NativeUInt128>;
#else
using Implementations = testing::Types<PortableUInt128>;
#endif
// Has to come before the typed tests, each of which is then instantiated once per listed type as
// TypeParam.
TYPED_TEST_SUITE(UInt128Test, Implementations);

TYPED_TEST(UInt128Test, ProductsAtTheEdges) {
  const struct {
    std::uint64_t a, b, high, low;
  } cases[] = {
      {0, kMax, 0, 0},
      {kMax, kMax, kMax - 1, 1},                        // (2^64 − 1)² = 2^128 − 2^65 + 1
      {std::uint64_t{1} << 63, 2, 1, 0},                // carries into the high half
      {0xFFFFFFFF, 0xFFFFFFFF, 0, 0xFFFFFFFE00000001},  // 32-bit halves alone
      {0x100000000, 0x100000000, 1, 0},                 // middle sum into the high half
      {0xFFFFFFFFFFFFFFFF, 0x100000001, 0x100000000, 0xFFFFFFFEFFFFFFFF},
  };
  for (const auto& c : cases) {
    const TypeParam p = TypeParam::product(c.a, c.b);
    EXPECT_EQ(p.high(), c.high) << std::hex << c.a << " * " << c.b;
    EXPECT_EQ(p.low(), c.low) << std::hex << c.a << " * " << c.b;
  }
}

// The quotient fits in 64 bits exactly when the high half is below the divisor, and every row
// keeps to that. For the largest quotient, (2^64 − 2) × 2^64 + 2^64 − 1 equals (2^64 − 1)² + 2^64
// − 2, hence quotient kMax and remainder kMax − 1.
TYPED_TEST(UInt128Test, DivisionWhereTheQuotientFitsInSixtyFourBits) {
  const struct {
    std::uint64_t high, low, divisor, quotient, remainder;
  } cases[] = {
      {0, 7, 2, 3, 1},
      {1, 0, 2, std::uint64_t{1} << 63, 0},
      {kMax - 1, kMax, kMax, kMax, kMax - 1},                        // largest quotient
      {0x7FFFFFFF, 0xFFFFFFFF00000000, 0x80000000, kMax - 1, 0},     // unnormalised divisor
      {std::uint64_t{1} << 63, 0, 0x8000000000000001, kMax - 1, 2},  // digit estimates too high
      {0x7FFFFFFFFFFFFFFF, kMax, 0x80000000FFFFFFFF, 0xFFFFFFFE00000005, 0x7FFFFFF900000004},
      {0, 12345, 1, 12345, 0},
      {3, 0, 0x8000000000000001, 5, 0x7FFFFFFFFFFFFFFB},  // 3 × 2^64 = 5d + r
  };
  for (const auto& c : cases) {
    const auto division = TypeParam(c.high, c.low).dividedBy(c.divisor);
    EXPECT_EQ(division.quotient, c.quotient)
        << std::hex << c.high << ":" << c.low << " / " << c.divisor;
    EXPECT_EQ(division.remainder, c.remainder)
        << std::hex << c.high << ":" << c.low << " / " << c.divisor;
  }
}

TYPED_TEST(UInt128Test, ShiftsSumsAndWidths) {
  const TypeParam one(0, 1);
  EXPECT_EQ(one << 127, TypeParam(std::uint64_t{1} << 63, 0));
  EXPECT_EQ((one << 127) >> 127, one);
  EXPECT_EQ(TypeParam(1, 0) >> 1, TypeParam(0, std::uint64_t{1} << 63));
  // A carry out of the low half and, on the next line, a borrow from the high one.
  EXPECT_EQ(TypeParam(0, kMax) + one, TypeParam(1, 0));
  EXPECT_EQ(TypeParam(1, 0) - one, TypeParam(0, kMax));
  EXPECT_EQ((TypeParam(kMax, kMax) & TypeParam(0, 0xF0)), TypeParam(0, 0xF0));
  EXPECT_EQ(TypeParam().bitWidth(), 0);
  EXPECT_EQ(one.bitWidth(), 1);
  EXPECT_EQ(TypeParam(1, 0).bitWidth(), 65);
  EXPECT_EQ(TypeParam(kMax, 0).bitWidth(), 128);
  // The high halves decide first, although 0:kMax has the larger low half; when they are equal,
  // the low halves decide.
  EXPECT_LT(TypeParam(0, kMax), TypeParam(1, 0));
  EXPECT_GT(TypeParam(1, 1), TypeParam(1, 0));
}

#if defined(WALDCI_HAS_NATIVE_UINT128)
// The two halves against the compiler's own 128-bit arithmetic.
TEST(PortableUInt128, AgreesWithTheNativeTypeOnRandomOperands) {
  std::mt19937_64 random(128);
  for (int i = 0; i < 200000; ++i) {
    // The random right shifts vary the operands' widths from 64 bits down to a few, which
    // unshifted draws would hardly ever give.
    const std::uint64_t a = random() >> (random() % 64), b = random() >> (random() % 64);
    const std::uint64_t divisor = (random() >> (random() % 64)) | 1;
    // The remainder keeps high below the divisor, so the quotient fits in 64 bits; the lowest bit
    // set in the divisor above rules out division by zero.
    const std::uint64_t high = (random() >> (random() % 64)) % divisor, low = random();
    // Stays below 128, since shifting a built-in integer by its full width is undefined.
    const int places = static_cast<int>(random() % 128);

    const PortableUInt128 p = PortableUInt128::product(a, b);
    const NativeUInt128 n = NativeUInt128::product(a, b);
    ASSERT_EQ(p.high(), n.high());
    ASSERT_EQ(p.low(), n.low());
    const auto pd = PortableUInt128(high, low).dividedBy(divisor);
    const auto nd = NativeUInt128(high, low).dividedBy(divisor);
    ASSERT_EQ(pd.quotient, nd.quotient) << std::hex << high << ":" << low << " / " << divisor;
    ASSERT_EQ(pd.remainder, nd.remainder) << std::hex << high << ":" << low << " / " << divisor;
    ASSERT_EQ((p << places).low(), (n << places).low());
    ASSERT_EQ((p << places).high(), (n << places).high());
    ASSERT_EQ((p >> places).low(), (n >> places).low());
    ASSERT_EQ((p >> places).high(), (n >> places).high());
    const PortableUInt128 q(random(), random());
    const NativeUInt128 m(q.high(), q.low());
    // p may be smaller than q; the difference then wraps modulo 2^128, and both types must wrap
    // alike.
    ASSERT_EQ((p - q).low(), (n - m).low());
    ASSERT_EQ((p - q).high(), (n - m).high());
    ASSERT_EQ((p + q).high(), (n + m).high());
    ASSERT_EQ(p < q, n < m);
  }
}
#endif

}  // namespace
}  // namespace waldci
