#pragma once

#include <string>
#include <string_view>

namespace waldci::web {

// The record the page reads back from one calculation: eleven fields, each
// ended by kFieldEnd, in this order:
//   what is wrong with the sample size, in the core's words, or nothing;
//   the same for the observed number (an observed number above the sample
//       size is the observed number's fault). Set only where no method can
//       use the entries: an entry below the normal interval's minimum is
//       fine for the other methods, and said in the eighth field instead;
//   the five result lines, each ended by kItemEnd, or nothing when nothing
//       was computed;
//   the note where the normal approximation is poor, or nothing;
//   when asked for and the entries are counts the other methods take
//       (1 <= n, 0 <= x <= n), every other method, each ended by kItemEnd:
//       its name, title, and lower and upper bound in percent to two
//       decimals, or its name, title, and why it has no interval, each part
//       ended by kPartEnd;
//   what is wrong with the level, or nothing;
//   the level in percent as read, to show with the other methods' table;
//   why there are no result lines where the other methods have intervals:
//       an entry below its minimum, or a level without a tabled z;
//   with a one-sided alternative and the other methods' intervals, that
//       those are one-sided and the normal interval has no such form;
//   the sample proportion x / n in percent to two decimals, where the other
//       methods' intervals or the lines are shown;
//   the normal interval's bounds as the lines show them, without blanks,
//       each ended by kPartEnd, where the lines are shown.
// The core's texts hold no control character (it escapes those of the
// entries), so these three mark the ends unambiguously, and the page splits
// the record far faster than it would parse JSON.
inline constexpr char kFieldEnd = '\x1e';
inline constexpr char kItemEnd = '\x1d';
inline constexpr char kPartEnd = '\x1f';

// What the page asks of one calculation: the entry texts, read as data tools
// write them (ReadCount); the level as typed or chosen (ReadLevel: 95,
// 97.5, 0.95); whether to add the other methods; and their alternative by
// name (AlternativeNamed; two-sided for a name it does not know).
struct PageEntries {
  std::string_view sampleSize;
  std::string_view observedNumber;
  std::string_view level;
  bool compare = false;
  std::string_view alternative;
};

// Writes into `record` (emptied first) what the page shows for one press of
// its button. Every text and every digit comes from the core.
void WritePageCalculation(std::string& record, const PageEntries& entries);

// The other methods, in the order they are listed to users: each ended by
// kItemEnd, its name and title each ended by kPartEnd.
std::string CompareMethodList();

// Appends a number in percent to two decimals, rounded half away from zero
// from the double's exact value, as the result lines round theirs.
void AppendPercent(std::string& record, double percent);

}  // namespace waldci::web
