// The numbers of the page's coverage picture, natively: the interval of
// every count for each of the six methods, then their coverage at 1,001 true
// proportions, at a sample size of 50, 1,000 and 100,000 (the largest taken).
// bench/web_bench.py times the page's call beside it.
#include <benchmark/benchmark.h>

#include <vector>

#include "Coverage.h"

namespace {

using namespace waldci;

constexpr int kSteps = 1000;

void CoveragePicture(benchmark::State& run) {
  const std::int64_t sampleSize = run.range(0);
  const FloatingPointModeGuard mode;
  for (auto _ : run) {
    std::vector<CoverageIntervals> intervals;
    std::vector<const CoverageIntervals*> methods;
    for (const CoverageMethod method : AllCoverageMethods()) {
      intervals.push_back(IntervalsForEveryCount(mode, method, sampleSize, 95));
    }
    for (const CoverageIntervals& each : intervals) methods.push_back(&each);
    std::vector<double> coverages(methods.size());
    for (int k = 0; k <= kSteps; ++k) {
      CoveragesAt(mode, methods, static_cast<double>(k) / kSteps, coverages);
      benchmark::DoNotOptimize(coverages.data());
    }
  }
}

BENCHMARK(CoveragePicture)->Arg(50)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
