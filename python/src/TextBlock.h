#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Blocks.h"

namespace waldci::python {

// The texts of one column in one block of rows, one after the other in one
// piece of memory, with the rows that have one: the block's thread writes
// them sharing nothing, and the interpreter makes objects of them
// afterwards. Most rows of a column have none (a computed row's message),
// and take no room.
class TextBlock {
 public:
  TextBlock() = default;
  explicit TextBlock(BlockRows rows) : rows_(rows) {}

  // Precondition: each row after the last one set.
  void set(std::size_t row, std::string_view text) {
    entries_.push_back({row, bytes_.size(), text.size()});
    bytes_.append(text);
  }

  BlockRows rows() const { return rows_; }

  // Calls use(row, text) for each row that has a text, in order.
  template <typename Use>
  void forEachText(Use&& use) const {
    for (const Entry& entry : entries_) {
      use(entry.row, std::string_view(bytes_).substr(entry.begin, entry.size));
    }
  }

 private:
  struct Entry {
    std::size_t row;
    std::size_t begin;
    std::size_t size;
  };

  BlockRows rows_{0, 0};
  std::vector<Entry> entries_;
  std::string bytes_;
};

}  // namespace waldci::python
