/*
 * Draws sign, significand and exponent triples, and 64-bit integers, that reach the ends of the
 * extended format's range. Each generator is listed with a name in a constant table, and callers
 * receive the tables as spans.
 */
#include <limits>

#include "ExtendedOperands.h"
#include "RandomBits.h"

// The arguments of compose() and the integers an extended value is made from.

namespace waldci::differential {

namespace {

Composition anyComposition(Random& random) {
  return {coin(random), random() >> uniform(random, 0, 63), uniform(random, -17000, 17000)};
}

// Results at and below the smallest normal value: rounded onto the subnormal grid.
Composition subnormalComposition(Random& random) {
  const std::uint64_t bits = significand(random) >> uniform(random, 0, 63);
  const int width = 64 - std::countl_zero(bits | 1);
  // The value is below 2^(exponent + width), so subtracting the width lets the draw alone place
  // it. For nonzero bits, 2 gives two to just under four steps of the subnormal grid, 0 gives half
  // a step to just under one, and −70 all but vanishes.
  return {coin(random), bits, kMinExponent - width + uniform(random, -70, 2)};
}

Composition largestComposition(Random& random) {
  const std::uint64_t bits = significand(random) >> uniform(random, 0, 63);
  const int width = 64 - std::countl_zero(bits | 1);
  // Moves the top bit to that of the largest numbers when the draw is 0; 1 puts it just out of
  // range.
  return {coin(random), bits, kMaxExponent + 64 - width + uniform(random, -2, 1)};
}

Composition farComposition(Random& random) {
  // Out of range for any nonzero significand: 2^17000 is too large even with significand 1, and 64
  // bits at 2^−17000 stay below the smallest subnormal.
  return {coin(random), random(),
          coin(random) ? uniform(random, 17000, 100000) : uniform(random, -100000, -17000)};
}

std::int64_t anyInteger(Random& random) {
  // The two extremes get cases of their own because random bits would practically never hit them;
  // the minimum has no positive counterpart.
  switch (random() % 16) {
    case 0:
      return std::numeric_limits<std::int64_t>::min();
    case 1:
      return std::numeric_limits<std::int64_t>::max();
    default:
      return static_cast<std::int64_t>(random() >> uniform(random, 0, 63)) *
             (coin(random) ? 1 : -1);
  }
}

constexpr std::array<Family<Composition>, 4> kComposition{{
    {"whole range", anyComposition},
    {"subnormal results", subnormalComposition},
    {"near the largest", largestComposition},
    {"far beyond", farComposition},
}};

constexpr std::array<Family<std::int64_t>, 1> kIntegers{{{"every width", anyInteger}}};

}  // namespace

std::span<const Family<Composition>> CompositionFamilies() {
  return kComposition;
}
std::span<const Family<std::int64_t>> IntegerFamilies() {
  return kIntegers;
}

}  // namespace waldci::differential
