#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "Buffer.h"

namespace waldci::python {

// Distinct texts, one after the other in one piece of memory: a column's
// texts are made one at a time on one thread, and tens of thousands of
// separately allocated strings cost more to make, look up and free.
class TextList {
 public:
  std::size_t size() const { return ends_.size(); }
  std::string_view operator[](std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(bytes_).substr(begin, ends_[i] - begin);
  }
  void add(std::string_view text) {
    bytes_.append(text);
    ends_.push_back(bytes_.size());
  }

 private:
  std::string bytes_;
  std::vector<std::size_t> ends_;
};

// Codes in the narrowest of these types that holds the codes of a list of
// texts, as a pandas categorical keeps them, so that it takes them without
// a copy.
using NarrowCodes = std::variant<Buffer<std::int8_t>, Buffer<std::int16_t>, Buffer<std::int32_t>>;

// Room for `rows` codes into a list of `texts` texts.
NarrowCodes CodesFor(std::size_t texts, std::size_t rows);

// A column of texts as codes into a list of its distinct texts, as a pandas
// categorical holds it: the texts of a column repeat, and making a Python
// string for every row would cost more than the calculation. Code -1 is a
// missing text.
struct TextColumn {
  NarrowCodes codes;
  TextList texts;
};

// Gives each distinct text a code, in the order the texts first come. One
// per thread.
class TextCodes {
 public:
  std::int32_t code(std::string_view text) { return code(text, HashOf(text)); }
  // With the text's HashOf already known.
  std::int32_t code(std::string_view text, std::uint64_t hash);

  const TextList& texts() const { return texts_; }
  TextList takeTexts() && { return std::move(texts_); }
  std::uint64_t hash(std::int32_t code) const { return hashes_[static_cast<std::size_t>(code)]; }

  static std::uint64_t HashOf(std::string_view text);

 private:
  struct Place {
    std::uint64_t hash = 0;
    std::int32_t code = -1;  // -1: free
  };
  std::size_t placeOf(std::uint64_t hash) const { return hash >> shift_; }
  void grow();

  // Open addressing, at most half full.
  std::vector<Place> places_ = std::vector<Place>(64);
  int shift_ = 64 - 6;  // 64 - log2 of the places
  TextList texts_;
  std::vector<std::uint64_t> hashes_;  // by code
};

// The texts of the blocks of one column made into one list, and for each
// block the code in that list of each of its own codes.
struct MergedTexts {
  // The code in `texts` of the code a block gave; -1 stays -1.
  std::int32_t merged(std::size_t block, std::int32_t code) const {
    return code < 0 ? code : blockCodes[block][static_cast<std::size_t>(code)];
  }

  TextList texts;
  std::vector<std::vector<std::int32_t>> blockCodes;
};

// Merges the codes of consecutive blocks of rows: the texts in the order
// they first come, so that the list is the same however the rows were cut
// into blocks.
MergedTexts MergeTextCodes(std::span<const TextCodes> blocks);

}  // namespace waldci::python
