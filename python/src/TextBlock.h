#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Blocks.h"

namespace waldci::python {

// The texts of one column in one block of rows, with the rows that have
// one: the block's thread writes them sharing nothing, and the interpreter
// makes objects of them afterwards. Most rows of a column have none (a
// computed row's message) and take no room; the texts are kept in pieces
// of memory that never move, as copying a growing one would touch its
// memory again.
class TextBlock {
 public:
  TextBlock() = default;
  explicit TextBlock(BlockRows rows) : rows_(rows) {}

  // Precondition: each row after the last one set.
  void set(std::size_t row, std::string_view text) {
    if (pieces_.empty() || pieces_.back().capacity() - pieces_.back().size() < text.size()) {
      pieces_.emplace_back().reserve(std::max(kPieceBytes, text.size()));
    }
    std::string& piece = pieces_.back();
    entries_.push_back({row, pieces_.size() - 1, piece.size(), text.size()});
    piece.append(text);
  }

  BlockRows rows() const { return rows_; }

  // Calls use(row, text) for each row that has a text, in order.
  template <typename Use>
  void forEachText(Use&& use) const {
    for (const Entry& entry : entries_) {
      use(entry.row, std::string_view(pieces_[entry.piece]).substr(entry.begin, entry.size));
    }
  }

 private:
  static constexpr std::size_t kPieceBytes = std::size_t{1} << 16;
  struct Entry {
    std::size_t row;
    std::size_t piece;
    std::size_t begin;
    std::size_t size;
  };

  BlockRows rows_{0, 0};
  std::vector<Entry> entries_;
  std::vector<std::string> pieces_;
};

}  // namespace waldci::python
