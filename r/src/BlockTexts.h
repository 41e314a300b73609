#pragma once

#include <cpp11/R.hpp>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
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
  // Open addressing over a power of two of slots, at most half of them
  // taken, each short text held in its slot: a look-up reads one slot
  // where a node-based map follows pointers to the text (the look-ups took
  // half the time of a million rows so).
  static constexpr std::size_t kHeldLength = 19;
  struct Slot {
    std::uint64_t hash = 0;
    std::int32_t code = kMissing;  // kMissing: free
    std::uint8_t length = 0;       // of a text up to kHeldLength
    char text[kHeldLength] = {};
  };
  static_assert(sizeof(Slot) == 32);
  bool holds(const Slot& slot, std::uint64_t hash, std::string_view text) const;
  void grow();

  std::vector<Slot> slots_ = std::vector<Slot>(64);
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
