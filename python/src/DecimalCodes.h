#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "TextCodes.h"

namespace waldci::python {

// TextCodes for the shown percentages: a text with two decimals below
// 1310.72 (and no leading zero, so that the number gives the text back) is
// kept as its number of hundredths, marked in a bitmap small enough for the
// fastest cache, where a table of ten thousand texts per column would be
// looked up in slower memory for every row. Other texts get codes of their
// own.
class DecimalCodes {
 public:
  // The row's code until merged: the hundredths, or -2 - i for the i-th
  // other text.
  std::int32_t code(std::string_view text);

 private:
  friend struct MergedDecimals;
  static constexpr std::int32_t kSmallKeys = 1 << 17;
  static constexpr std::size_t kWordBits = 64;

  std::vector<std::uint64_t> seenSmall_ = std::vector<std::uint64_t>(kSmallKeys / kWordBits);
  TextCodes others_;
};

// The texts of the blocks of one column in the order of their values, and
// how each block's codes become codes into that list.
struct MergedDecimals {
  explicit MergedDecimals(std::span<const DecimalCodes> blocks);
  // Replaces the codes of block `block` by codes into `texts`.
  void recode(std::size_t block, std::span<std::int32_t> codes) const;

  TextList texts;

 private:
  std::vector<std::int32_t> smallCodes_;               // by hundredths
  std::vector<std::vector<std::int32_t>> otherCodes_;  // by block
};

}  // namespace waldci::python
