// The steps of the extended arithmetic on each implementation: x87 and
// portable, on operands like those of one calculation.
#include <benchmark/benchmark.h>

#include "SoftExtended.h"
#include "X87Extended.h"

namespace {

using namespace waldci;

// p = 0.28 as stored, n = 200, and the reliability's square.
template <class Extended>
struct Operands {
  Extended p = Extended::compose(false, 0x8F5C28F5C3000000ull, -65);
  Extended n = Extended(200);
  Extended q = Extended::compose(false, 0x8420E7F4D8F80000ull, -73);
};

template <class Extended, class Step>
void Run(benchmark::State& run, Step step) {
  const typename Extended::ModeGuard mode;
  Operands<Extended> operands;
  for (auto _ : run) {
    benchmark::DoNotOptimize(operands);
    benchmark::DoNotOptimize(step(operands));
  }
}

template <class Extended>
void Add(benchmark::State& run) {
  Run<Extended>(run, [](const Operands<Extended>& o) { return Extended(1) - o.p; });
}
template <class Extended>
void Multiply(benchmark::State& run) {
  Run<Extended>(run, [](const Operands<Extended>& o) { return o.p * o.p; });
}
template <class Extended>
void Divide(benchmark::State& run) {
  Run<Extended>(run, [](const Operands<Extended>& o) { return o.p / o.n; });
}
template <class Extended>
void SquareRoot(benchmark::State& run) {
  Run<Extended>(run, [](const Operands<Extended>& o) { return sqrt(o.q); });
}

BENCHMARK(Add<X87Extended>);
BENCHMARK(Add<SoftExtended>);
BENCHMARK(Multiply<X87Extended>);
BENCHMARK(Multiply<SoftExtended>);
BENCHMARK(Divide<X87Extended>);
BENCHMARK(Divide<SoftExtended>);
BENCHMARK(SquareRoot<X87Extended>);
BENCHMARK(SquareRoot<SoftExtended>);

// A foreign control word makes the guard load and restore the environment.
void ModeGuardWhenTheControlWordIsRight(benchmark::State& run) {
  const X87Extended::ModeGuard outer;
  for (auto _ : run) {
    const X87Extended::ModeGuard guard;
    benchmark::DoNotOptimize(&guard);
  }
}
BENCHMARK(ModeGuardWhenTheControlWordIsRight);

}  // namespace

BENCHMARK_MAIN();
