/*
 * Gives the values of an argument one row at a time, whether the caller held them as integers,
 * reals or mixed cells, and reads a value as a count or a level. InputColumn::at makes a Cell for
 * a row; ReadEntry, ReadLevel and CellText then choose by the cell's kind. Arrays of numbers are
 * pointed to, not copied, while a vector of cells is moved into shared memory.
 */
#include "InputColumn.h"

#include <charconv>

#include "EntryReading.h"
#include "PythonFloatText.h"

namespace waldci::python {

InputColumn InputColumn::Integers(const std::int64_t* values, const bool* missing,
                                  std::size_t size) {
  InputColumn column;
  column.kind_ = Kind::Integers;
  column.integers_ = values;
  column.missing_ = missing;
  column.size_ = size;
  return column;
}

InputColumn InputColumn::Reals(const double* values, std::size_t size) {
  InputColumn column;
  column.kind_ = Kind::Reals;
  column.reals_ = values;
  column.size_ = size;
  return column;
}

InputColumn InputColumn::Cells(std::vector<Cell> cells) {
  InputColumn column;
  column.kind_ = Kind::Cells;
  column.size_ = cells.size();
  column.cells_ = std::make_shared<const std::vector<Cell>>(std::move(cells));
  return column;
}

Cell InputColumn::at(std::size_t row) const {
  // One value stands for all rows, so row 7 reads place 0; otherwise the caller must keep `row`
  // below size_.
  if (size_ == 1) row = 0;
  switch (kind_) {
    case Kind::Integers:
      if (missing_ != nullptr && missing_[row]) return Cell{};
      return Cell{Cell::Kind::Integer, integers_[row], 0, {}};
    case Kind::Reals:
      return Cell{Cell::Kind::Real, 0, reals_[row], {}};
    case Kind::Cells:
      break;
  }
  return (*cells_)[row];
}

EntryValue ReadEntry(const Cell& cell, bool asTyped) {
  switch (cell.kind) {
    case Cell::Kind::Missing:
      return EntryValue::Faulty(EntryFault::Missing);
    case Cell::Kind::Integer:
      return CountOf(cell.integer);
    case Cell::Kind::Real:
      return CountOf(cell.real);
    case Cell::Kind::Text:
      break;
  }
  return asTyped ? ReadTypedEntry(cell.text) : ReadCount(cell.text, DecimalMark::Point);
}

LevelValue ReadLevel(const Cell& cell) {
  if (cell.kind == Cell::Kind::Text) return ReadLevel(cell.text, DecimalMark::Point);
  if (cell.kind == Cell::Kind::Missing) return ReadLevel(std::string_view(), DecimalMark::Point);
  // A number is read through its text, so 0.95 and "0.95" give the same level.
  return ReadLevel(CellText(cell), DecimalMark::Point);
}

std::string CellText(const Cell& cell) {
  switch (cell.kind) {
    case Cell::Kind::Missing:
      return {};
    case Cell::Kind::Integer: {
      // The longest, the least 64-bit integer, takes 20 characters with its sign.
      char digits[24];
      const char* end = std::to_chars(digits, digits + sizeof digits, cell.integer).ptr;
      return std::string(digits, static_cast<std::size_t>(end - digits));
    }
    case Cell::Kind::Real:
      return PythonFloatText(cell.real);
    case Cell::Kind::Text:
      break;
  }
  return std::string(cell.text);
}

}  // namespace waldci::python
