// One press of "OK?" without the window: calculation, reliability text and
// the five result lines; then each of the three steps on its own.
#include <benchmark/benchmark.h>

#include "Calculation.h"
#include "Errors.h"

namespace {

using namespace waldci;

// A fresh state with 95 % chosen, as the window's example leaves it before "OK?".
IntervalState StateAt95() {
  IntervalState state;
  state.ConfidenceLevel = 95;
  return state;
}

void OneCalculation(benchmark::State& run, const char* sampleSize, const char* observedNumber) {
  for (auto _ : run) {
    IntervalState state = StateAt95();
    std::optional<ResultLines> lines = CalculateResultLines(state, sampleSize, observedNumber);
    benchmark::DoNotOptimize(lines);
  }
}

BENCHMARK_CAPTURE(OneCalculation, WindowExample, "200", "56");
BENCHMARK_CAPTURE(OneCalculation, LargestSample, "2147483647", "14");

void NotComputed(benchmark::State& run) {
  for (auto _ : run) {
    IntervalState state = StateAt95();
    benchmark::DoNotOptimize(CalculateResultLines(state, "25.0", "14"));
  }
}

BENCHMARK(NotComputed);

// The observed number above the sample size, as the window meets it: the
// error raised and caught.
void ObservedAboveSample(benchmark::State& run) {
  for (auto _ : run) {
    IntervalState state = StateAt95();
    try {
      benchmark::DoNotOptimize(CalculateResultLines(state, "24", "25"));
    } catch (const InvalidOperationError& error) {
      benchmark::DoNotOptimize(&error);
    }
  }
}

BENCHMARK(ObservedAboveSample);

// The same as waldci-batch meets it: the outcome InvalidOperation, nothing raised.
void ObservedAboveSampleWithoutRaising(benchmark::State& run) {
  for (auto _ : run) {
    IntervalState state = StateAt95();
    benchmark::DoNotOptimize(TryCalculateInterval(state, "24", "25"));
  }
}

BENCHMARK(ObservedAboveSampleWithoutRaising);

// The steps of the window's example, one at a time.

void StepComputeInterval(benchmark::State& run) {
  for (auto _ : run) {
    IntervalState state = StateAt95();
    benchmark::DoNotOptimize(ComputeInterval(state, "200", "56"));
    benchmark::DoNotOptimize(state);
  }
}

BENCHMARK(StepComputeInterval);

void StepMakeReliabilityText(benchmark::State& run) {
  IntervalState state = StateAt95();
  const SixByteReal reliability = ComputeInterval(state, "200", "56").reliability;
  for (auto _ : run) {
    benchmark::DoNotOptimize(state);
    MakeReliabilityText(state, reliability);
    benchmark::DoNotOptimize(state);
  }
}

BENCHMARK(StepMakeReliabilityText);

void StepBuildResultLines(benchmark::State& run) {
  IntervalState state = StateAt95();
  CalculateInterval(state, "200", "56");
  for (auto _ : run) {
    benchmark::DoNotOptimize(state);
    ResultLines lines = BuildResultLines(state);
    benchmark::DoNotOptimize(lines);
  }
}

BENCHMARK(StepBuildResultLines);

}  // namespace

BENCHMARK_MAIN();
