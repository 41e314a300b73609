/*
 * Takes an R vector apart once, into a plain pointer or a list of views, so that rows can be read
 * later without R. The constructor settles the kind and fills only the members that kind uses; the
 * readers turn a row into an element's index and branch on the kind. A missing value becomes a
 * faulty entry or an empty text.
 */
#include "RArgument.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cpp11/protect.hpp>

#include "EntryReading.h"
#include "ShortestDouble.h"

namespace waldci::r {

RArgument::RArgument(SEXP values) : size_(static_cast<std::size_t>(Rf_xlength(values))) {
  switch (TYPEOF(values)) {
    case INTSXP:
      kind_ = Kind::Integers;
      integers_ = INTEGER(values);
      break;
    case REALSXP:
      kind_ = Kind::Reals;
      reals_ = REAL(values);
      break;
    case STRSXP:
      kind_ = Kind::Texts;
      texts_.resize(size_);
      missingTexts_.resize(size_);
      for (std::size_t i = 0; i < size_; ++i) {
        const SEXP text = STRING_ELT(values, static_cast<R_xlen_t>(i));
        // NA is a single shared object in R, so comparing pointers finds it. It must be caught
        // before the translation, which would yield the letters "NA".
        missingTexts_[i] = text == NA_STRING;
        // In R's memory for as long as the call lasts.
        if (!missingTexts_[i]) texts_[i] = cpp11::safe[Rf_translateCharUTF8](text);
      }
      break;
    default:  // logical NA
      kind_ = Kind::Missing;
      break;
  }
}

EntryValue RArgument::entry(std::size_t row, bool asTyped) const {
  const std::size_t i = at(row);
  switch (kind_) {
    case Kind::Missing:
      break;
    case Kind::Integers:
      // R marks a missing integer with a reserved int value, which would otherwise be read as a
      // count.
      if (integers_[i] == NA_INTEGER) break;
      return CountOf(std::int64_t{integers_[i]});
    case Kind::Reals:
      return CountOf(reals_[i]);  // NA and NaN are missing
    case Kind::Texts:
      if (missingTexts_[i]) break;
      return asTyped ? ReadTypedEntry(texts_[i]) : ReadCount(texts_[i], DecimalMark::Point);
  }
  return EntryValue::Faulty(EntryFault::Missing);
}

LevelValue RArgument::level(std::size_t row) const {
  if (kind_ == Kind::Texts && !missingTexts_[at(row)]) {
    return ReadLevel(texts_[at(row)], DecimalMark::Point);
  }
  // A number is read through its shortest digits, so 0.95 gives the same level as the string
  // "0.95".
  return ReadLevel(text(row), DecimalMark::Point);
}

std::string RArgument::text(std::size_t row) const {
  const std::size_t i = at(row);
  switch (kind_) {
    case Kind::Missing:
      break;
    case Kind::Integers: {
      if (integers_[i] == NA_INTEGER) break;
      // Room for the longest int, 11 characters with its sign, so to_chars can't run out of space.
      char digits[16];
      const char* end = std::to_chars(digits, digits + sizeof digits, integers_[i]).ptr;
      return std::string(digits, static_cast<std::size_t>(end - digits));
    }
    case Kind::Reals: {
      if (std::isnan(reals_[i])) break;
      if (std::isinf(reals_[i])) return reals_[i] < 0 ? "-Inf" : "Inf";
      char digits[kShortestDoubleMaxLength];
      const char* end = WriteShortestDouble(digits, reals_[i]);
      return std::string(digits, static_cast<std::size_t>(end - digits));
    }
    case Kind::Texts:
      if (missingTexts_[i]) break;
      return std::string(texts_[i]);
  }
  return {};
}

bool RArgument::same(std::size_t a, std::size_t b) const {
  a = at(a);
  b = at(b);
  switch (kind_) {
    case Kind::Missing:
      return true;
    case Kind::Integers:
      return integers_[a] == integers_[b];
    case Kind::Reals:  // bit for bit: NA and NaN, 0 and -0 are apart
      return std::bit_cast<std::uint64_t>(reals_[a]) == std::bit_cast<std::uint64_t>(reals_[b]);
    case Kind::Texts:
      break;
  }
  // The flags are compared too, since NA leaves an empty view and would otherwise equal "".
  return missingTexts_[a] == missingTexts_[b] && texts_[a] == texts_[b];
}

}  // namespace waldci::r
