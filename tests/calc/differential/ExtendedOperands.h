#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <string_view>

#include "ExtendedBits.h"

namespace waldci::differential {

using Random = std::mt19937_64;

// One or two operands, as the fields of the 80-bit format (b unused for √).
struct Operands {
  ExtendedBits a;
  ExtendedBits b;
};

// The arguments of compose().
struct Composition {
  bool negative = false;
  std::uint64_t significand = 0;
  int exponent = 0;
};

// A named way of drawing the input of an operation that reaches one corner of it.
template <class Input>
struct Family {
  std::string_view name;
  Input (*draw)(Random&);
};

// The families for each operation: random values over the whole range,
// subnormals included, and the cases where rounding is hardest to get right.
std::span<const Family<Operands>> AdditionFamilies();  // for + and −
std::span<const Family<Operands>> MultiplicationFamilies();
std::span<const Family<Operands>> DivisionFamilies();
std::span<const Family<Operands>> SquareRootFamilies();
std::span<const Family<Operands>> ComparisonFamilies();
std::span<const Family<Composition>> CompositionFamilies();
std::span<const Family<std::int64_t>> IntegerFamilies();

}  // namespace waldci::differential
