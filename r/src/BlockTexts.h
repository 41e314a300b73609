#pragma once

#include <cpp11/R.hpp>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace waldci::r {

// The distinct texts of one column in one block of rows, each coded as it
// first comes. A column of a million rows holds a few thousand texts, and R
// makes its strings one at a time on its own thread: coded on the block's
// thread, each text is made once.
class BlockTexts {
 public:
  static constexpr std::int32_t kMissing = -1;  // NA
  static constexpr std::int32_t kEmpty = 0;     // ""

  std::int32_t code(std::string_view text);
  // The texts in the order of their codes, as R strings in UTF-8. On R's
  // thread.
  SEXP strings() const;

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  std::unordered_map<std::string, std::int32_t, Hash, std::equal_to<>> codes_;
  std::vector<std::string> texts_{std::string()};
};

// A character column of `rows` rows cut into blocks: each row's code in the
// texts of its block.
class CodedTextColumn {
 public:
  CodedTextColumn(std::size_t rows, std::size_t blocks) : codes_(rows), blocks_(blocks) {}

  // From the block's thread.
  void set(std::size_t block, std::size_t row, std::string_view text) {
    codes_[row] = blocks_[block].code(text);
  }
  void setEmpty(std::size_t row) { codes_[row] = BlockTexts::kEmpty; }
  void setMissing(std::size_t row) { codes_[row] = BlockTexts::kMissing; }

  // The character vector, on R's thread once every block is done.
  SEXP strings() const;

 private:
  std::vector<std::int32_t> codes_;
  std::vector<BlockTexts> blocks_;
};

}  // namespace waldci::r
