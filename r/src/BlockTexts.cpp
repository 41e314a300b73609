/*
 * Replaces the texts of a column by small integer codes, and makes an R character vector of them
 * afterwards. Each BlockTexts numbers its block's distinct texts from 0 in the order they first
 * come, finding them again through an open-addressing hash table. CodedTextColumn::strings then
 * makes each distinct text of a block an R string once and lets the rows share it. Both strings
 * methods call R, so they belong on R's main thread; code does not.
 */
#include "BlockTexts.h"

#include <cpp11/protect.hpp>
#include <cpp11/sexp.hpp>
#include <cstring>

#include "RowBlocks.h"

namespace waldci::r {

namespace {

// FNV-1a: the texts are a few bytes long.
std::uint64_t hashOf(std::string_view text) {
  std::uint64_t hash = 0xcbf29ce484222325;
  for (const char c : text) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3;
  }
  return hash;
}

// The top bits, where FNV-1a mixes every byte in.
std::size_t firstPlace(std::uint64_t hash, std::size_t mask) {
  // The mask reaches every place only when the table's size is a power of two, which doubling
  // preserves.
  return static_cast<std::size_t>(hash >> 32) & mask;
}

}  // namespace

std::int32_t BlockTexts::code(std::string_view text) {
  if (text.empty()) return kEmpty;
  const std::uint64_t hash = hashOf(text);
  const std::size_t mask = slots_.size() - 1;
  // The search ends because growth keeps at least half of the slots free.
  for (std::size_t place = firstPlace(hash, mask);; place = (place + 1) & mask) {
    Slot& slot = slots_[place];
    if (slot.code == kMissing) {
      slot.hash = hash;
      slot.code = static_cast<std::int32_t>(texts_.size());
      // Short texts are copied into the slot, so that a later comparison need not follow texts_ to
      // another piece of memory.
      if (text.size() <= kHeldLength) {
        slot.length = static_cast<std::uint8_t>(text.size());
        std::memcpy(slot.text, text.data(), text.size());
      }
      texts_.emplace_back(text);
      // At 64 slots, the 33rd text doubles the table. That replaces slots_ and leaves `slot`
      // dangling, so the code returned is taken from texts_.
      if (2 * texts_.size() > slots_.size()) grow();
      return static_cast<std::int32_t>(texts_.size() - 1);
    }
    if (holds(slot, hash, text)) return slot.code;
  }
}

bool BlockTexts::holds(const Slot& slot, std::uint64_t hash, std::string_view text) const {
  if (slot.hash != hash) return false;
  if (text.size() > kHeldLength) return texts_[slot.code] == text;
  return slot.length == text.size() && std::memcmp(slot.text, text.data(), text.size()) == 0;
}

void BlockTexts::grow() {
  std::vector<Slot> slots(2 * slots_.size());
  const std::size_t mask = slots.size() - 1;
  // The stored texts are distinct, so each slot moves by its kept hash without comparing texts;
  // codes do not change.
  for (const Slot& slot : slots_) {
    if (slot.code == kMissing) continue;
    std::size_t place = firstPlace(slot.hash, mask);
    while (slots[place].code != kMissing) place = (place + 1) & mask;
    slots[place] = slot;
  }
  slots_ = std::move(slots);
}

SEXP BlockTexts::strings() const {
  const cpp11::sexp strings =
      cpp11::safe[Rf_allocVector](STRSXP, static_cast<R_xlen_t>(texts_.size()));
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    SET_STRING_ELT(
        strings, static_cast<R_xlen_t>(i),
        cpp11::safe[Rf_mkCharLenCE](texts_[i].data(), static_cast<int>(texts_[i].size()), CE_UTF8));
  }
  return strings;
}

SEXP CodedTextColumn::strings() const {
  const std::size_t rows = codes_.size();
  const cpp11::sexp column = cpp11::safe[Rf_allocVector](STRSXP, static_cast<R_xlen_t>(rows));
  for (std::size_t block = 0; block < blocks_.size(); ++block) {
    const cpp11::sexp texts = blocks_[block].strings();
    // A code means something only within its own block, so rows must be cut here as they were when
    // coded.
    const engine::RowBlock range = engine::RowsOfBlock(rows, blocks_.size(), block);
    for (std::size_t row = range.begin; row < range.end; ++row) {
      // A new character vector holds "" throughout.
      const std::int32_t code = codes_[row];
      if (code == BlockTexts::kEmpty) continue;
      SET_STRING_ELT(column, static_cast<R_xlen_t>(row),
                     code == BlockTexts::kMissing ? NA_STRING : STRING_ELT(texts, code));
    }
  }
  return column;
}

}  // namespace waldci::r
