#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace waldci::python {

// A column of texts as codes into a list of its distinct texts, as a pandas
// categorical holds it: the texts of a column repeat, and making a Python
// string for every row would cost more than the calculation. Code -1 is a
// missing text.
struct TextColumn {
  std::vector<std::int32_t> codes;
  std::vector<std::string> texts;
};

// Gives each distinct text a code, in the order the texts first come. One
// per thread.
class TextCodes {
 public:
  std::int32_t code(std::string_view text);
  const std::vector<std::string>& texts() const { return texts_; }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  std::unordered_map<std::string, std::int32_t, Hash, std::equal_to<>> codes_;
  std::vector<std::string> texts_;
};

// How the texts of a merged column are listed.
enum class TextOrder : std::uint8_t {
  FirstComeFirst,  // as they first come in the rows
  ByValue,         // decimal numbers, by their value
};

// The texts of the blocks of one column made into one list, and for each
// block the code in that list of each of its own codes.
struct MergedTexts {
  std::vector<std::string> texts;
  std::vector<std::vector<std::int32_t>> blockCodes;
};

// Merges the codes of consecutive blocks of rows, so that the list is the
// same however the rows were cut into blocks.
MergedTexts MergeTextCodes(std::span<const TextCodes> blocks, TextOrder order);

// Replaces a block's own codes in [first, last) by those of the merged list.
void Recode(std::span<std::int32_t> codes, std::span<const std::int32_t> toMerged);

}  // namespace waldci::python
