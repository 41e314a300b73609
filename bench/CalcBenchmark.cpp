// One press of "OK?" without the window: calculation, reliability text and
// the five result lines.
#include <benchmark/benchmark.h>

#include "Calculation.h"

namespace {

using namespace waldci;

void OneCalculation(benchmark::State& run, const char* sampleSize, const char* observedNumber) {
  for (auto _ : run) {
    IntervalState state;
    state.ConfidenceLevel = 95;
    std::optional<ResultLines> lines = CalculateResultLines(state, sampleSize, observedNumber);
    benchmark::DoNotOptimize(lines);
  }
}

BENCHMARK_CAPTURE(OneCalculation, WindowExample, "200", "56");
BENCHMARK_CAPTURE(OneCalculation, LargestSample, "2147483647", "14");

void NotComputed(benchmark::State& run) {
  for (auto _ : run) {
    IntervalState state;
    state.ConfidenceLevel = 95;
    benchmark::DoNotOptimize(CalculateResultLines(state, "25.0", "14"));
  }
}

BENCHMARK(NotComputed);

}  // namespace

BENCHMARK_MAIN();
