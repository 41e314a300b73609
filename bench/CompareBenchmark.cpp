// One compared interval of each method, and all of them for one row, on rows
// like those of bench/batch.sh: samples of 24 to 10,000, at 90, 95 and 99 %.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "CompareMethods.h"

namespace {

using namespace waldci;

struct Row {
  std::int64_t observed;
  std::int64_t sampleSize;
  double level;
};

// The rows are built once, on the first call, and shared by the benchmarks here, so each method is
// timed on the same 4,096 rows.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = [] {
    // The fixed seed repeats the same rows from run to run with one standard library, which keeps
    // timings comparable.
    std::mt19937_64 random(20240611);
    std::vector<Row> made;
    // Three levels fit in the four slots quantilesAt remembers per thread, so after the first few
    // rows the timings leave out computing the normal quantiles.
    constexpr double kLevels[] = {90, 95, 99};
    for (int i = 0; i < 4096; ++i) {
      const std::int64_t n = std::uniform_int_distribution<std::int64_t>(24, 10000)(random);
      // Drawn after n, which bounds it: n is at least 24, so the range from 14 is never empty. The
      // edge x = n can occur, x = 0 cannot.
      const std::int64_t x = std::uniform_int_distribution<std::int64_t>(14, n)(random);
      made.push_back({x, n, kLevels[random() % 3]});
    }
    return made;
  }();
  return rows;
}

void OneMethod(benchmark::State& run, CompareMethod method) {
  // Fetched before the loop, so that building the rows is not timed.
  const std::vector<Row>& rows = Rows();
  std::size_t i = 0;
  for (auto _ : run) {
    const Row& row = rows[i++ % rows.size()];
    benchmark::DoNotOptimize(CompareInterval(method, row.observed, row.sampleSize, row.level));
  }
}

BENCHMARK_CAPTURE(OneMethod, Wilson, CompareMethod::Wilson);
BENCHMARK_CAPTURE(OneMethod, WilsonCorrected, CompareMethod::WilsonCorrected);
BENCHMARK_CAPTURE(OneMethod, AgrestiCoull, CompareMethod::AgrestiCoull);
BENCHMARK_CAPTURE(OneMethod, ClopperPearson, CompareMethod::ClopperPearson);
BENCHMARK_CAPTURE(OneMethod, Jeffreys, CompareMethod::Jeffreys);

// The four methods statsmodels has, for one row, and all five.
void Methods(benchmark::State& run, std::vector<CompareMethod> methods) {
  const std::vector<Row>& rows = Rows();
  std::size_t i = 0;
  for (auto _ : run) {
    const Row& row = rows[i++ % rows.size()];
    // One iteration runs the whole list on a single row, so the reported time is the sum over the
    // methods.
    for (const CompareMethod method : methods) {
      benchmark::DoNotOptimize(CompareInterval(method, row.observed, row.sampleSize, row.level));
    }
  }
}

BENCHMARK_CAPTURE(Methods, FourOfStatsmodels,
                  {CompareMethod::Wilson, CompareMethod::AgrestiCoull,
                   CompareMethod::ClopperPearson, CompareMethod::Jeffreys});
BENCHMARK_CAPTURE(Methods, AllFive,
                  {CompareMethod::Wilson, CompareMethod::WilsonCorrected,
                   CompareMethod::AgrestiCoull, CompareMethod::ClopperPearson,
                   CompareMethod::Jeffreys});

}  // namespace

BENCHMARK_MAIN();
