#include "BlockTexts.h"

#include <cpp11/protect.hpp>
#include <cpp11/sexp.hpp>

#include "RowBlocks.h"

namespace waldci::r {

std::int32_t BlockTexts::code(std::string_view text) {
  if (text.empty()) return kEmpty;
  const auto found = codes_.find(text);
  if (found != codes_.end()) return found->second;
  const auto code = static_cast<std::int32_t>(texts_.size());
  texts_.emplace_back(text);
  codes_.emplace(texts_.back(), code);
  return code;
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
