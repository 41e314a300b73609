// Runs the x87 and the portable extended arithmetic on the same seeded
// operands and compares every result as bits, and every error by its kind.
// Usage: extended_differential [--per-operation N] [--seed S]
// Prints the cases and differences per operation; exits 1 on any difference.
#include <cinttypes>
#include <compare>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "Errors.h"
#include "ExtendedOperands.h"
#include "SoftExtended.h"
#include "X87Extended.h"

namespace waldci::differential {
namespace {

// What an operation gave: a value's fields and parts, an ordering, or an error.
struct Outcome {
  std::string_view error;  // empty for a result
  ExtendedBits bits;
  ExtendedParts parts;
  // Compares the error, the bits and the parts. Errors carry empty bits and parts, so two failures
  // are equal exactly when their texts are.
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

// Runs the operation and turns what it gives into data, so that a throw on one backend can be
// compared with a result on the other. bits() and decompose() are called inside the try as well,
// so an error from them counts as the operation's. The handler for std::exception has to stay
// last: it takes what the three named kinds leave, under one text.
template <class Operation>
Outcome outcomeOf(Operation operation) {
  try {
    const auto value = operation();
    return {"", value.bits(), value.decompose()};
  } catch (const InvalidOperationError&) {
    return {"invalid operation", {}, {}};
  } catch (const DivisionByZeroError&) {
    return {"division by zero", {}, {}};
  } catch (const OverflowError&) {
    return {"overflow", {}, {}};
  } catch (const std::exception&) {
    return {"another error", {}, {}};
  }
}

// Folds a comparison into ExtendedBits, so that it travels in an Outcome like a value. The result
// of == goes in beside the code for <=>, so a backend where the two disagree is still told apart:
// less with == false packs (false, 1, 0), and unordered falls through to 4.
ExtendedBits orderingBits(std::partial_ordering order, bool equal) {
  const int code = order == std::partial_ordering::less         ? 1
                   : order == std::partial_ordering::greater    ? 2
                   : order == std::partial_ordering::equivalent ? 3
                                                                : 4;
  return ExtendedBits::pack(equal, code, 0);
}

// Gives the error's text, or the two fields in hex, at least 4 and 16 digits wide. The parts are
// left out: when both sides of a printed difference read the same, it lies in decompose().
std::string describe(const Outcome& outcome) {
  if (!outcome.error.empty()) return std::string(outcome.error);
  char text[40];
  std::snprintf(text, sizeof text, "%04X %016" PRIX64, outcome.bits.signAndExponent,
                outcome.bits.significand);
  return text;
}

std::string describe(const Operands& operands) {
  return describe(Outcome{"", operands.a, {}}) + ", " + describe(Outcome{"", operands.b, {}});
}

std::string describe(const Composition& c) {
  char text[64];
  std::snprintf(text, sizeof text, "%s%016" PRIX64 " x 2^%d", c.negative ? "-" : "+", c.significand,
                c.exponent);
  return text;
}

std::string describe(std::int64_t integer) {
  return std::to_string(integer);
}

// Both backends on one input: what each gave.
template <class Input>
using Check = std::pair<Outcome, Outcome> (*)(const Input&);

// The operands are built from their bits inside the callable, so an exception from fromBits
// becomes an outcome too.
template <class Extended, class Operation>
Outcome binary(const Operands& operands, Operation operation) {
  return outcomeOf(
      [&] { return operation(Extended::fromBits(operands.a), Extended::fromBits(operands.b)); });
}

// One tested operation. The span doesn't own the families, so they must outlive it, and check is a
// plain function pointer, so only a lambda without captures fits.
template <class Input>
struct Operation {
  std::string_view name;
  std::span<const Family<Input>> families;
  Check<Input> check;
};

// A macro rather than a function taking the operation: a lambda that captured such a parameter
// couldn't become a Check. The pasted name refers to a constant at namespace scope and needs no
// capture.
#define WALDCI_BOTH(expression)                                                                  \
  [](const auto& in) {                                                                           \
    return std::pair{binary<X87Extended>(in, expression), binary<SoftExtended>(in, expression)}; \
  }

const auto kAdd = [](auto a, auto b) { return a + b; };
const auto kSubtract = [](auto a, auto b) { return a - b; };
const auto kMultiply = [](auto a, auto b) { return a * b; };
const auto kDivide = [](auto a, auto b) { return a / b; };
// Takes a second operand and ignores it, so that it fits binary() like the others.
const auto kSquareRoot = [](auto a, auto) { return sqrt(a); };

// Doesn't go through outcomeOf, which calls bits() and decompose() on the result; an ordering has
// neither.
template <class Extended>
Outcome compareBoth(const Operands& operands) {
  const Extended a = Extended::fromBits(operands.a);
  const Extended b = Extended::fromBits(operands.b);
  return {"", orderingBits(a <=> b, a == b), {}};
}

template <class Extended>
Outcome compose(const Composition& c) {
  return outcomeOf([&] { return Extended::compose(c.negative, c.significand, c.exponent); });
}

template <class Extended>
Outcome convert(const std::int64_t& integer) {
  return outcomeOf([&] { return Extended(integer); });
}

// Shared by all the runs, so the limit of 20 printed differences holds for the whole program and
// not per operation.
struct Totals {
  long long cases = 0;
  long long differences = 0;
  int shown = 0;
};

template <class Input>
void run(const Operation<Input>& operation, long long perOperation, std::uint64_t seed,
         Totals& totals) {
  // Mixing in the name gives each operation its own sequence, so adding or reordering operations
  // leaves the operands of the others unchanged.
  Random random(seed ^ std::hash<std::string_view>{}(operation.name));
  long long differences = 0;
  const auto familyCount = static_cast<long long>(operation.families.size());
  for (long long i = 0; i < perOperation; ++i) {
    // Takes the families in turn: three of them are drawn from as 0, 1, 2, 0, 1. The remainder
    // needs at least one family.
    const Family<Input>& family = operation.families[static_cast<std::size_t>(i % familyCount)];
    const Input input = family.draw(random);
    const auto [x87, soft] = operation.check(input);
    if (x87 == soft) continue;
    ++differences;
    if (totals.shown++ < 20) {
      std::printf("  difference in %s (%s): %s gives x87 %s, portable %s\n",
                  std::string(operation.name).c_str(), std::string(family.name).c_str(),
                  describe(input).c_str(), describe(x87).c_str(), describe(soft).c_str());
    }
  }
  std::printf("%-12s %10lld cases %6lld differences\n", std::string(operation.name).c_str(),
              perOperation, differences);
  totals.cases += perOperation;
  totals.differences += differences;
}

int runAll(long long perOperation, std::uint64_t seed) {
  Totals totals;
  const Operation<Operands> arithmetic[] = {
      {"add", AdditionFamilies(), WALDCI_BOTH(kAdd)},
      {"subtract", AdditionFamilies(), WALDCI_BOTH(kSubtract)},
      {"multiply", MultiplicationFamilies(), WALDCI_BOTH(kMultiply)},
      {"divide", DivisionFamilies(), WALDCI_BOTH(kDivide)},
      {"square root", SquareRootFamilies(), WALDCI_BOTH(kSquareRoot)},
      {"compare", ComparisonFamilies(),
       [](const Operands& in) {
         return std::pair{compareBoth<X87Extended>(in), compareBoth<SoftExtended>(in)};
       }},
  };
  for (const auto& operation : arithmetic) run(operation, perOperation, seed, totals);
  run(
      Operation<Composition>{
          "compose", CompositionFamilies(),
          [](const Composition& in) {
            return std::pair{compose<X87Extended>(in), compose<SoftExtended>(in)};
          }},
      perOperation, seed, totals);
  run(
      Operation<std::int64_t>{
          "from integer", IntegerFamilies(),
          [](const std::int64_t& in) {
            return std::pair{convert<X87Extended>(in), convert<SoftExtended>(in)};
          }},
      perOperation, seed, totals);
  std::printf("%-12s %10lld cases %6lld differences\n", "all", totals.cases, totals.differences);
  return totals.differences == 0 ? 0 : 1;
}

}  // namespace
}  // namespace waldci::differential

int main(int argc, char** argv) {
  long long perOperation = 1'000'000;
  std::uint64_t seed = 20261217;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // An option given last, without its value, fails this test and ends in the usage message with
    // exit code 2.
    if (argument == "--per-operation" && i + 1 < argc) {
      perOperation = std::atoll(argv[++i]);
    } else if (argument == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else {
      std::fprintf(stderr, "usage: %s [--per-operation N] [--seed S]\n", argv[0]);
      return 2;
    }
  }
  // The x87 side needs its mode whatever the process started with.
  const waldci::X87Extended::ModeGuard mode;
  return waldci::differential::runAll(perOperation, seed);
}
