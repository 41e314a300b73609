/*
 * Turns a sample size, a level and an alternative given as text into a text record of how often
 * each method's interval covers the true proportion. The two numbers are checked first, and a
 * fault in either ends the record after its first field. Otherwise each method's intervals are
 * worked out once, their coverage at evenly spaced proportions goes into one table, and each
 * method's column is then read back for its lowest, mean and single values.
 */
#include "PageCoverage.h"

#include <algorithm>
#include <span>
#include <vector>

#include "Coverage.h"
#include "DataReading.h"
#include "PageCalculation.h"
#include "Reasons.h"

namespace waldci::web {

namespace {

// Why the sample size gives no coverage, or nothing.
std::string sampleSizeWords(std::string_view text, EntryValue value) {
  if (!value.readable()) return DescribeEntry(Entry::SampleSize, text, value);
  if (value.value < 1 || value.value > kLargestCoverageSampleSize) {
    return std::string(CoverageFaultText(CoverageFault::SampleSizeOutOfRange));
  }
  return {};
}

}  // namespace

void WritePageCoverage(std::string& record, const PageCoverageRequest& request) {
  record.clear();
  const FloatingPointModeGuard mode;
  const EntryValue sampleSize = ReadCount(request.sampleSize, DecimalMark::Point);
  const LevelValue level = ReadLevel(request.level, DecimalMark::Point);
  std::string why = sampleSizeWords(request.sampleSize, sampleSize);
  // A fault in the sample size hides one in the level, so at most one reason is written.
  if (why.empty() && level.kind != LevelValue::Kind::Tabled &&
      level.kind != LevelValue::Kind::Other) {
    why = DescribeLevel(request.level, level);
  }
  record.append(why).append(1, kFieldEnd);
  if (!why.empty()) return;

  // An unknown alternative is not reported as a fault: it counts as two-sided.
  const Alternative alternative =
      AlternativeNamed(request.alternative).value_or(Alternative::TwoSided);
  // At least one step, since k is divided by it below.
  const std::int32_t steps = std::clamp(request.steps, 1, kMostCoverageSteps);
  std::vector<CoverageIntervals> intervals;
  std::vector<const CoverageIntervals*> found;
  for (const CoverageMethod method : AllCoverageMethods()) {
    intervals.push_back(
        IntervalsForEveryCount(mode, method, sampleSize.value, level.percent, alternative));
  }
  // Pointers are taken only once the vector is full: a later push_back could move its elements and
  // leave them dangling.
  for (const CoverageIntervals& each : intervals) {
    if (each.fault == CoverageFault::None) found.push_back(&each);
  }
  // Row k holds the coverage of each method found at k / steps.
  std::vector<double> coverages((static_cast<std::size_t>(steps) + 1) * found.size());
  for (std::int32_t k = 0; k <= steps; ++k) {
    const double p = static_cast<double>(k) / steps;
    CoveragesAt(
        mode, found, p,
        std::span(coverages).subspan(static_cast<std::size_t>(k) * found.size(), found.size()));
  }

  // Counts only methods without a fault, so it can lag behind m: if the second of three has one,
  // the third reads column 1.
  std::size_t column = 0;
  const auto methods = AllCoverageMethods();
  for (std::size_t m = 0; m < methods.size(); ++m) {
    record.append(CoverageMethodName(methods[m])).append(1, kPartEnd);
    record.append(CoverageMethodTitle(methods[m])).append(1, kPartEnd);
    if (intervals[m].fault != CoverageFault::None) {
      record.append(CoverageFaultText(intervals[m].fault)).append(1, kPartEnd);
      record.append(1, kItemEnd);
      continue;
    }
    double lowest = 1;
    double sum = 0;
    for (std::int32_t k = 0; k <= steps; ++k) {
      const double value = coverages[static_cast<std::size_t>(k) * found.size() + column];
      lowest = std::min(lowest, value);
      sum += value;
    }
    AppendPercent(record, 100 * lowest);
    record += kPartEnd;
    // Both ends count, so 4 steps give 5 proportions to divide by.
    AppendPercent(record, 100 * sum / (steps + 1));
    record += kPartEnd;
    for (std::int32_t k = 0; k <= steps; ++k) {
      AppendPercent(record, 100 * coverages[static_cast<std::size_t>(k) * found.size() + column]);
      record += kPartEnd;
    }
    record += kItemEnd;
    ++column;
  }
}

}  // namespace waldci::web
