#pragma once

#include <cpp11/R.hpp>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "DataReading.h"
#include "EntryValue.h"

namespace waldci::r {

// One argument of a calculation as R holds it: integers, doubles, strings
// or logical NA, recycled over the rows as R recycles vectors. Made on R's
// thread; read on any, as it calls R no more once made. The R vector must
// outlive it.
class RArgument {
 public:
  // Precondition: an integer, double or character vector, or a logical one
  // of NA only (the R front refuses the others), of at least one value
  // wherever a row is read.
  explicit RArgument(SEXP values);

  std::size_t size() const { return size_; }

  // The entry of a row: a number as waldci-batch reads the same number
  // written in a field; a string as it reads its fields, or with `asTyped`
  // as the window reads what a person types; NA is missing.
  EntryValue entry(std::size_t row, bool asTyped) const;
  // The level of a row, as waldci-batch reads its level field.
  LevelValue level(std::size_t row) const;
  // The value of a row as a message quotes it: a string as given, a
  // number's shortest digits, nothing for NA.
  std::string text(std::size_t row) const;
  // Whether two rows hold the same value, so that a level is read once.
  bool same(std::size_t a, std::size_t b) const;

 private:
  enum class Kind : std::uint8_t { Missing, Integers, Reals, Texts };
  std::size_t at(std::size_t row) const {
    if (size_ == 1) return 0;
    return row < size_ ? row : row % size_;
  }

  Kind kind_ = Kind::Missing;
  std::size_t size_ = 0;
  const int* integers_ = nullptr;
  const double* reals_ = nullptr;
  std::vector<std::string_view> texts_;  // in UTF-8
  std::vector<bool> missingTexts_;
};

}  // namespace waldci::r
