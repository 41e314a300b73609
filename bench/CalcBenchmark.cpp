// One press of "OK?" without the window: calculation, reliability text and
// the five result lines.
#include <benchmark/benchmark.h>

#include "ComputeInterval.h"
#include "ResultLines.h"

namespace {

using namespace waldci;

void OneCalculation(benchmark::State& run, const char* sampleSize, const char* observedNumber) {
  for (auto _ : run) {
    IntervalState state;
    state.ConfidenceLevel = 95;
    const IntervalOutcome outcome = ComputeInterval(state, sampleSize, observedNumber);
    MakeReliabilityText(state, outcome.reliability);
    ResultLines lines = BuildResultLines(state);
    benchmark::DoNotOptimize(lines);
  }
}

BENCHMARK_CAPTURE(OneCalculation, WindowExample, "200", "56");
BENCHMARK_CAPTURE(OneCalculation, LargestSample, "2147483647", "14");

void NotComputed(benchmark::State& run) {
  for (auto _ : run) {
    IntervalState state;
    state.ConfidenceLevel = 95;
    benchmark::DoNotOptimize(ComputeInterval(state, "25.0", "14"));
  }
}

BENCHMARK(NotComputed);

}  // namespace

BENCHMARK_MAIN();
