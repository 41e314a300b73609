#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace waldci::web {

// The record the page reads back from one calculation: five fields, each
// ended by kFieldEnd, in this order:
//   what is wrong with the sample size, in the core's words, or nothing;
//   the same for the observed number (an observed number above the sample
//       size is the observed number's fault);
//   the five result lines, each ended by kItemEnd, or nothing when nothing
//       was computed;
//   the note where the normal approximation is poor, or nothing;
//   when asked for and the lines were computed, every other method, each
//       ended by kItemEnd: its name, title, and lower and upper bound in
//       percent to two decimals, or its name, title, and why it has no
//       interval, each part ended by kPartEnd.
// The core's texts hold no control character (it escapes those of the
// entries), so these three mark the ends unambiguously, and the page splits
// the record far faster than it would parse JSON.
inline constexpr char kFieldEnd = '\x1e';
inline constexpr char kItemEnd = '\x1d';
inline constexpr char kPartEnd = '\x1f';

// Writes into `record` (emptied first) what the page shows for one press of
// its button. The entries are read as data tools write them (ReadCount); the
// level is 90, 95 or 99. Every text and every digit comes from the core.
void WritePageCalculation(std::string& record, std::string_view sampleSizeText,
                          std::string_view observedNumberText, std::int32_t level, bool compare);

// The other methods, in the order they are listed to users: each ended by
// kItemEnd, its name and title each ended by kPartEnd.
std::string CompareMethodList();

}  // namespace waldci::web
