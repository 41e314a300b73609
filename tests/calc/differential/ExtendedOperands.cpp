/*
 * Draws operands for the arithmetic and comparison of 80-bit extended values, each generator
 * aiming at one corner such as ties, carries, cancellation, overflow or subnormal results. Most
 * choose the exponents so that the result lands where it is wanted, then shape the significands;
 * normal() sets the top bit and clamps the exponent. The generators are grouped into one table per
 * operation, handed out as spans. They keep no state besides the random generator passed in.
 */
#include "ExtendedOperands.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>

#include "RandomBits.h"
#include "UInt128.h"

namespace waldci::differential {

namespace {

Operands wholeRange(Random& random) {
  return {anyValue(random), anyValue(random)};
}

// --- + and − -----------------------------------------------------------------

Operands closeExponents(Random& random) {
  // midRange() stays far enough from both ends that the clamp in normal() does not alter the
  // distance. Past 64, b lies wholly below a's last bit and can matter to rounding alone.
  const int biased = midRange(random);
  return {normal(coin(random), biased, significand(random)),
          normal(coin(random), biased - uniform(random, -3, 70), significand(random))};
}

// b's bits below a's last one are exactly half of it.
Operands halfwaySums(Random& random) {
  const int biased = midRange(random);
  const int distance = uniform(random, 1, 64);
  // b's last bit weighs 2^distance less than a's, so its low `distance` bits are what falls below
  // a. With distance 3 they become 100, half a unit; with 64, b is the top bit alone.
  std::uint64_t b = (significand(random) | kTop) & ~lowBits(distance);
  b |= std::uint64_t{1} << (distance - 1);
  return {normal(coin(random), biased, significand(random)),
          normal(coin(random), biased - distance, b)};
}

Operands carries(Random& random) {
  const int biased = midRange(random);
  const bool negative = coin(random);
  // At least the upper 56 bits of a are ones, so adding b of the same sign, or just rounding up,
  // tends to carry out of the top and raise the exponent.
  return {normal(negative, biased, ~lowBits(uniform(random, 0, 8)) | random() % 256),
          normal(negative, biased - uniform(random, 0, 66), significand(random))};
}

Operands cancellation(Random& random) {
  const int biased = midRange(random);
  const bool negative = coin(random);
  const std::uint64_t a = significand(random) | kTop;
  // The shift of at least 1 leaves the top bit alone and makes the leading bits agree. At equal
  // exponents a shift of 60 leaves a difference below 16 units, so the sum must be shifted far
  // left.
  return {normal(negative, biased, a), normal(!negative, biased + uniform(random, -1, 0),
                                              a ^ (random() >> uniform(random, 1, 63)))};
}

Operands nearTheLargest(Random& random) {
  const bool negative = coin(random);
  // Equal signs can push the sum past the largest finite value; opposite signs keep it in range.
  return {normal(negative, kMaxBiased - uniform(random, 0, 2), significand(random)),
          normal(coin(random) ? negative : !negative, kMaxBiased - uniform(random, 0, 66),
                 significand(random))};
}

// A subnormal, possibly zero, or a normal value so near the bottom that a difference can drop into
// the subnormals.
ExtendedBits tiny(Random& random) {
  return coin(random) ? subnormal(coin(random), significand(random) >> uniform(random, 0, 63))
                      : normal(coin(random), uniform(random, 1, 66), significand(random));
}

Operands subnormals(Random& random) {
  return {tiny(random), tiny(random)};
}

// --- × -------------------------------------------------------------------------

// Significands whose 128-bit product ends in 1 followed by 63 zeros: a tie
// whenever the product fills 128 bits.
Operands halfwayProducts(Random& random) {
  const int twos = uniform(random, 0, 62);
  const std::uint64_t oddPart = ((random() | kTop) >> twos) | 1;
  const std::uint64_t a = oddPart << twos;
  const int freeBits = 64 - twos;
  // The product's low 64 bits are to be 2^63. With a = oddPart × 2^twos, that needs oddPart × b ≡
  // 2^(63 − twos) modulo 2^(64 − twos), which the inverse solves. For twos = 62, oddPart is 3 and
  // b ends in binary 10: 3 × 2 = 6 ≡ 2 modulo 4, and 2 × 2^62 = 2^63.
  std::uint64_t b = (inverseModulo(oddPart) << (63 - twos)) & lowBits(freeBits);
  // Bits from freeBits up do not affect the low half of the product, so they may be random. The
  // test avoids a shift by 64, which is undefined.
  if (freeBits < 64) b |= random() << freeBits;
  b |= kTop;
  const int biased = midRange(random);
  // The biased exponents add up to 2 × kBias, which keeps the product near 1, clear of overflow
  // and underflow.
  return {normal(coin(random), biased, a), normal(coin(random), 2 * kBias - biased, b)};
}

Operands productCarries(Random& random) {
  const int biased = midRange(random);
  // Both significands begin with ones, often in long runs, so rounding the product up can ripple
  // into the exponent.
  return {normal(coin(random), biased, ~(random() % 1024)),
          normal(coin(random), 2 * kBias - biased, ~(random() >> uniform(random, 1, 63)))};
}

Operands largestProducts(Random& random) {
  const int biased = uniform(random, kBias + 1, kMaxBiased);
  // The product's biased exponent is the sum less kBias: kMaxBiased plus the draw, and one more
  // when the significands multiply to 2 or above. Starting a at kBias + 1 keeps b within range.
  return {normal(coin(random), biased, significand(random)),
          normal(coin(random), kMaxBiased + kBias - biased + uniform(random, -1, 1),
                 significand(random))};
}

Operands subnormalProducts(Random& random) {
  const int biased = uniform(random, 1, kBias);
  // Aims the product at biased exponents −66 to 2, where values below 1 are subnormal or vanish.
  // If b would fall below 1 it is clamped, which raises the product to 1 at most before any carry.
  return {normal(coin(random), biased, significand(random)),
          normal(coin(random), kBias - biased + uniform(random, -66, 2), significand(random))};
}

// --- ÷ -------------------------------------------------------------------------

// a = b × c with b and c below 2^32: the quotient is exact; with one unit of a
// added or taken, it lies just off an exact value.
Operands quotients(Random& random, int offset) {
  const std::uint64_t divisor = (random() >> 32) | 1;
  const std::uint64_t quotient = (random() >> 32) | 1;
  int shiftA = 0, shiftB = 0;
  // Both factors are odd, hence nonzero as normalised() needs, and below 2^32, so the product
  // cannot overflow. The shifts are ignored because powers of two do not affect exactness: 15 / 3
  // becomes 15 × 2^60 over 3 × 2^62, exactly 5/4.
  std::uint64_t a = normalised(divisor * quotient, shiftA);
  // An offset of −1 converts to 2^64 − 1 and subtracts by wrapping; all ones is left alone because
  // adding 1 would wrap to 0.
  if (offset != 0 && a != ~std::uint64_t{0}) a += static_cast<std::uint64_t>(offset);
  const std::uint64_t b = normalised(divisor, shiftB);
  const int biased = midRange(random);
  return {normal(coin(random), biased, a),
          normal(coin(random), biased - uniform(random, -70, 70), b)};
}

Operands exactQuotients(Random& random) {
  return quotients(random, 0);
}

Operands nearlyExactQuotients(Random& random) {
  return quotients(random, coin(random) ? 1 : -1);
}

Operands subnormalQuotients(Random& random) {
  const int biased = uniform(random, 1, kBias - 70);
  // The quotient's biased exponent is a's less b's plus kBias, here the drawn −66 to 2, or one
  // less when a's significand is the smaller. Ending a's range at kBias − 70 leaves room for b
  // below the largest exponent.
  return {normal(coin(random), biased, significand(random)),
          normal(coin(random), biased + kBias - uniform(random, -66, 2), significand(random))};
}

Operands largestQuotients(Random& random) {
  const int biased = uniform(random, kBias, kMaxBiased);
  // A draw of −1 puts the quotient one exponent past the largest, unless a's significand is
  // smaller than b's and brings it back.
  return {normal(coin(random), biased, significand(random)),
          normal(coin(random), biased + kBias - kMaxBiased + uniform(random, -1, 1),
                 significand(random))};
}

Operands zeros(Random& random) {
  // The divisor is a zero of either sign; the dividend is often zero too, which gives 0 / 0 beside
  // x / 0.
  return {coin(random) ? subnormal(coin(random), 0) : anyValue(random), subnormal(coin(random), 0)};
}

// --- √ -------------------------------------------------------------------------

// An exponent of the right parity for significand × 2^(biased − 16383 − 63)
// to be the square of a value with half as many bits.
ExtendedBits square(Random& random, std::uint64_t value, int offset) {
  int shift = 0;
  std::uint64_t significand = normalised(value, shift);
  significand += static_cast<std::uint64_t>(offset);
  int biased = midRange(random);
  // shift has the same parity whether added or subtracted, and != 0 also catches a remainder of
  // −1. For 9, shift is 60 and the biased exponent must be even: 16386 gives 9 × 2^60 × 2^−60 = 9,
  // with root 3. An odd one would give twice a square.
  if ((biased - kBias - 63 - shift) % 2 != 0) ++biased;
  return normal(false, biased, significand);
}

Operands perfectSquares(Random& random) {
  const std::uint64_t root = (random() >> 32) | 1;
  return {square(random, root * root, 0), {}};
}

Operands nextToSquares(Random& random) {
  const std::uint64_t root = (random() >> 32) | 2;
  // The unit is added after normalising, in the last place of the significand, so the operand is
  // the representable value next to the square.
  return {square(random, root * root, coin(random) ? -1 : 1), {}};
}

// The top 64 bits of the square of a 64-bit value: within a unit of a square.
Operands wideSquares(Random& random) {
  const std::uint64_t root = random() | kTop;
  const std::uint64_t top = UInt128::product(root, root).high();
  // The high half is at least 2^62 and at most 2^64 − 2, so the step can neither reach zero nor
  // wrap. It may lack the top bit, which square() restores by normalising.
  return {square(random, top + static_cast<std::uint64_t>(uniform(random, -1, 1)), 0), {}};
}

Operands positiveTiny(Random& random) {
  ExtendedBits value = tiny(random);
  // Clears the sign, since the square root of a negative nonzero value is invalid.
  value.signAndExponent &= ExtendedBits::kExponentMask;
  return {value, {}};
}

// --- comparisons ---------------------------------------------------------------

Operands neighbours(Random& random) {
  const ExtendedBits a = normal(coin(random), uniform(random, 1, kMaxBiased), significand(random));
  ExtendedBits b = a;
  const std::uint64_t step = static_cast<std::uint64_t>(uniform(random, -1, 1));
  // Skips a step that would clear the top bit, either down from kTop or by wrapping from all ones;
  // b then stays equal to a.
  if (b.significand + step >= kTop) b.significand += step;
  if (coin(random)) b.signAndExponent ^= ExtendedBits::kSignBit;
  return {a, b};
}

// Zeros of opposite sign must compare equal, and a zero of either sign is also set against other
// values.
Operands signedZeros(Random& random) {
  return {subnormal(coin(random), 0), coin(random) ? subnormal(coin(random), 0) : anyValue(random)};
}

// The length is written out: raising it without adding an entry would leave a family whose draw is
// null.
constexpr std::array<Family<Operands>, 7> kAddition{{
    {"whole range", wholeRange},
    {"close exponents", closeExponents},
    {"halfway cases", halfwaySums},
    {"carries", carries},
    {"cancellation", cancellation},
    {"near the largest", nearTheLargest},
    {"subnormals", subnormals},
}};

constexpr std::array<Family<Operands>, 6> kMultiplication{{
    {"whole range", wholeRange},
    {"halfway cases", halfwayProducts},
    {"carries", productCarries},
    {"near the largest", largestProducts},
    {"subnormal results", subnormalProducts},
    {"subnormals", subnormals},
}};

constexpr std::array<Family<Operands>, 7> kDivision{{
    {"whole range", wholeRange},
    {"exact quotients", exactQuotients},
    {"next to exact quotients", nearlyExactQuotients},
    {"near the largest", largestQuotients},
    {"subnormal results", subnormalQuotients},
    {"subnormals", subnormals},
    {"zeros", zeros},
}};

constexpr std::array<Family<Operands>, 5> kSquareRoot{{
    {"whole range", wholeRange},
    {"perfect squares", perfectSquares},
    {"next to perfect squares", nextToSquares},
    {"next to squares of 64 bits", wideSquares},
    {"subnormals", positiveTiny},
}};

constexpr std::array<Family<Operands>, 3> kComparison{{
    {"whole range", wholeRange},
    {"neighbours", neighbours},
    {"zeros", signedZeros},
}};

}  // namespace

// The spans refer to constant arrays of static storage, so they stay valid for the whole run and
// the caller owns nothing.
std::span<const Family<Operands>> AdditionFamilies() {
  return kAddition;
}
std::span<const Family<Operands>> MultiplicationFamilies() {
  return kMultiplication;
}
std::span<const Family<Operands>> DivisionFamilies() {
  return kDivision;
}
std::span<const Family<Operands>> SquareRootFamilies() {
  return kSquareRoot;
}
std::span<const Family<Operands>> ComparisonFamilies() {
  return kComparison;
}

}  // namespace waldci::differential
