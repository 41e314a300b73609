#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "DecimalFormat.h"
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
  // The same for a number whose text digits() gives, made only where the
  // number is not kept as its hundredths.
  template <typename Digits>
  std::int32_t code(const FixedPoint& number, Digits&& digits) {
    if (!number.negative() && number.decimals() == 2 && number.scaled() < kSmallKeys) {
      return mark(static_cast<std::int32_t>(number.scaled()));
    }
    return code(std::string_view(digits()));
  }

 private:
  friend struct MergedDecimals;
  static constexpr std::int32_t kSmallKeys = 1 << 17;
  static constexpr std::size_t kWordBits = 64;

  std::int32_t mark(std::int32_t key) {
    seenSmall_[static_cast<std::size_t>(key) / kWordBits] |= std::uint64_t{1} << (key % kWordBits);
    return key;
  }

  std::vector<std::uint64_t> seenSmall_ = std::vector<std::uint64_t>(kSmallKeys / kWordBits);
  TextCodes others_;
};

// The texts of the blocks of one column in the order of their values, and
// how each block's codes become codes into that list.
struct MergedDecimals {
  explicit MergedDecimals(std::span<const DecimalCodes> blocks);
  // The code in `texts` of the code block `block` gave; -1 stays -1.
  std::int32_t merged(std::size_t block, std::int32_t code) const {
    if (code >= 0) return smallCodes_[static_cast<std::size_t>(code)];
    if (code == -1) return code;
    return otherCodes_[block][static_cast<std::size_t>(-2 - code)];
  }

  TextList texts;

 private:
  std::vector<std::int32_t> smallCodes_;               // by hundredths
  std::vector<std::vector<std::int32_t>> otherCodes_;  // by block
};

}  // namespace waldci::python
