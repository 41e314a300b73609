#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "DataReading.h"
#include "EntryValue.h"

namespace waldci::python {

// One value as a caller gave it: a number, a text, or nothing.
struct Cell {
  enum class Kind : std::uint8_t { Missing, Integer, Real, Text };

  Kind kind = Kind::Missing;
  std::int64_t integer = 0;
  double real = 0;
  std::string_view text;  // UTF-8, held by the caller's object
};

// The values of one argument: one per row, or one for every row. Over the
// caller's memory, which must outlive it; copies share the cells.
class InputColumn {
 public:
  // Integers, with a flag for each that is missing (none when `missing` is null).
  static InputColumn Integers(const std::int64_t* values, const bool* missing, std::size_t size);
  // Reals; NaN is missing.
  static InputColumn Reals(const double* values, std::size_t size);
  static InputColumn Cells(std::vector<Cell> cells);

  std::size_t size() const { return size_; }
  // The value of a row; a column of one value gives it for every row.
  Cell at(std::size_t row) const;

 private:
  enum class Kind : std::uint8_t { Integers, Reals, Cells };

  Kind kind_ = Kind::Cells;
  std::size_t size_ = 0;
  const std::int64_t* integers_ = nullptr;
  const bool* missing_ = nullptr;
  const double* reals_ = nullptr;
  std::shared_ptr<const std::vector<Cell>> cells_;
};

// The entry a cell gives: a number as waldci-batch reads the same number
// written in a field, a text as waldci-batch reads its fields, or with
// `asTyped` as the window reads what a person types.
EntryValue ReadEntry(const Cell& cell, bool asTyped);

// The level a cell gives, as waldci-batch reads its level field.
LevelValue ReadLevel(const Cell& cell);

// The text a message quotes for a cell: a text as given, an integer's
// digits, a real as Python's repr() writes it.
std::string CellText(const Cell& cell);

}  // namespace waldci::python
