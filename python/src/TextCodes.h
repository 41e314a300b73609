#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Buffer.h"

namespace waldci::python {

// A column of texts as codes into a list of its distinct texts, as a pandas
// categorical holds it: the texts of a column repeat, and making a Python
// string for every row would cost more than the calculation. Code -1 is a
// missing text.
struct TextColumn {
  Buffer<std::int32_t> codes;
  std::vector<std::string> texts;
};

// Gives each distinct text a code, in the order the texts first come. One
// per thread. Texts of up to eight bytes, such as the percentages, are found
// by their bytes as one number.
class TextCodes {
 public:
  std::int32_t code(std::string_view text);
  const std::deque<std::string>& texts() const { return texts_; }

 private:
  struct ShortText {
    std::uint64_t bytes = 0;
    std::int32_t code = -1;  // -1: a free place
    std::uint8_t length = 0;
  };
  std::int32_t shortCode(std::string_view text);
  std::size_t placeOf(std::uint64_t bytes) const;
  std::int32_t add(std::string_view text);
  void growShortTexts();

  // Open addressing, at most half full.
  std::vector<ShortText> shortTexts_ = std::vector<ShortText>(64);
  int shift_ = 64 - 6;  // 64 - log2 of the places
  std::size_t shortCount_ = 0;

  std::unordered_map<std::string_view, std::int32_t> codes_;  // views into texts_
  std::deque<std::string> texts_;                             // which stay where they are
};

// The texts of the blocks of one column made into one list, and for each
// block the code in that list of each of its own codes.
struct MergedTexts {
  std::vector<std::string> texts;
  std::vector<std::vector<std::int32_t>> blockCodes;
};

// Merges the codes of consecutive blocks of rows: the texts in the order
// they first come, so that the list is the same however the rows were cut
// into blocks.
MergedTexts MergeTextCodes(std::span<const TextCodes> blocks);

// Replaces a block's own codes by those of the merged list.
void Recode(std::span<std::int32_t> codes, std::span<const std::int32_t> toMerged);

}  // namespace waldci::python
