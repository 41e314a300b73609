// One press of "OK?" without the window: calculation, reliability text and
// the five result lines; then each of the three steps on its own.
#include <benchmark/benchmark.h>

#include "Calculation.h"
#include "DataReading.h"
#include "EntryReading.h"
#include "Errors.h"

namespace {

using namespace waldci;

// The calculation of two entries typed into the window.
IntervalOutcome ComputeTyped(IntervalState& state, const char* sampleSize,
                             const char* observedNumber) {
  return ComputeInterval(state, ReadTypedEntry(sampleSize), ReadTypedEntry(observedNumber));
}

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
    benchmark::DoNotOptimize(ComputeTyped(state, "24", "25"));
  }
}

BENCHMARK(ObservedAboveSampleWithoutRaising);

// The steps of the window's example, one at a time.

void StepComputeInterval(benchmark::State& run) {
  for (auto _ : run) {
    IntervalState state = StateAt95();
    benchmark::DoNotOptimize(ComputeTyped(state, "200", "56"));
    benchmark::DoNotOptimize(state);
  }
}

BENCHMARK(StepComputeInterval);

void StepMakeReliabilityText(benchmark::State& run) {
  IntervalState state = StateAt95();
  const SixByteReal reliability = ComputeTyped(state, "200", "56").reliability;
  for (auto _ : run) {
    benchmark::DoNotOptimize(state);
    MakeReliabilityText(state, reliability);
    benchmark::DoNotOptimize(state);
  }
}

BENCHMARK(StepMakeReliabilityText);

void StepBuildResultLines(benchmark::State& run) {
  IntervalState state = StateAt95();
  MakeReliabilityText(state, ComputeTyped(state, "200", "56").reliability);
  for (auto _ : run) {
    benchmark::DoNotOptimize(state);
    ResultLines lines = BuildResultLines(state);
    benchmark::DoNotOptimize(lines);
  }
}

BENCHMARK(StepBuildResultLines);

// Counts as data tools write them, the common spellings and the rare ones.
void ReadCountAsWritten(benchmark::State& run, const char* text) {
  for (auto _ : run) benchmark::DoNotOptimize(ReadCount(text, DecimalMark::Point));
}

BENCHMARK_CAPTURE(ReadCountAsWritten, Plain, "200");
BENCHMARK_CAPTURE(ReadCountAsWritten, PandasFloat, "200.0");
BENCHMARK_CAPTURE(ReadCountAsWritten, RExponent, "1e+05");
BENCHMARK_CAPTURE(ReadCountAsWritten, Missing, "NA");

}  // namespace

BENCHMARK_MAIN();
