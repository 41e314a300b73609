#pragma once

#include <string>
#include <string_view>

namespace waldci::web {

// What the page's form for a sample-size plan holds: the margin and the
// proportion in percent as typed ("3", "3%", "2.5"), the level chosen (90,
// 95 or 99), and the population, empty for none.
struct PagePlan {
  std::string_view margin;
  std::string_view level;
  std::string_view proportion;
  std::string_view population;
};

// Writes into `record` (emptied first) the page's answer to a plan, five
// fields each ended by kFieldEnd: what is wrong with the margin, with the
// proportion and with the population, in the core's words, each or nothing;
// the sample size needed in digits, or nothing; and why there is none where
// every value is right (the answer beyond 2^53), or nothing.
void WritePagePlan(std::string& record, const PagePlan& plan);

}  // namespace waldci::web
