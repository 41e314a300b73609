#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace waldci::web {

// What the page's picture of coverage is drawn for: the sample size as
// typed, the level as chosen or typed, the other methods' alternative by
// name, and how many steps the true proportion takes from 0 to 1.
struct PageCoverageRequest {
  std::string_view sampleSize;
  std::string_view level;
  std::string_view alternative;
  std::int32_t steps = 1000;
};

// The most steps a picture takes.
inline constexpr std::int32_t kMostCoverageSteps = 100000;

// Writes into `record` (emptied first) the coverage of every method at the
// true proportions k / steps, k = 0 to steps: first, ended by kFieldEnd,
// why there is none (the sample size or the level at fault), or nothing;
// then each method, the normal interval first, ended by kItemEnd: its name
// and title, then either why it has none, or its lowest coverage, its mean
// over the proportions, and its coverage at each of them, in percent to two
// decimals, each part ended by kPartEnd.
void WritePageCoverage(std::string& record, const PageCoverageRequest& request);

}  // namespace waldci::web
