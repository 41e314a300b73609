/*
 * Turns the cells of a calculation's three columns into values row by row, and finds the first
 * level that must be refused. RowReader reads the two entries afresh for each row but passes the
 * level through a LevelReader, which searches its few remembered cells before it calls ReadLevel.
 * FindLevelProblem goes through a LevelReader of its own, so a long column repeating one level is
 * parsed once.
 */
#include "RowInputs.h"

#include <bit>
#include <cstdint>
#include <string>

#include "Reasons.h"

namespace waldci::python {

namespace {

// The kinds must agree first, so an integer and a real of equal value are remembered apart.
bool sameValue(const Cell& a, const Cell& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case Cell::Kind::Missing:
      return true;
    case Cell::Kind::Integer:
      return a.integer == b.integer;
    case Cell::Kind::Real:  // bit for bit: -0.0 and NaN are written apart
      return std::bit_cast<std::uint64_t>(a.real) == std::bit_cast<std::uint64_t>(b.real);
    case Cell::Kind::Text:
      break;
  }
  return a.text == b.text;
}

}  // namespace

LevelValue LevelReader::read(const Cell& cell) {
  for (std::size_t i = 0; i < count_; ++i) {
    if (sameValue(cell, known_[i].cell)) return known_[i].value;
  }
  const LevelValue value = ReadLevel(cell);
  std::size_t place = count_;
  if (count_ < kRemembered) {
    ++count_;
  } else {
    // With all eight places taken, the ninth distinct level overwrites place 0, the tenth place 1;
    // a hit does not renew a place.
    place = next_;
    next_ = (next_ + 1) % kRemembered;
  }
  known_[place] = {cell, value};
  return value;
}

ReadRow RowReader::read(std::size_t row) {
  return {ReadEntry(inputs_->sampleSize.at(row), inputs_->asTyped),
          ReadEntry(inputs_->observedNumber.at(row), inputs_->asTyped),
          levels_.read(inputs_->level.at(row))};
}

std::optional<std::string> FindLevelProblem(const InputColumn& level, std::size_t rows,
                                            bool otherLevels) {
  const std::size_t levels = level.size() == 1 ? 1 : rows;
  LevelReader reader;
  for (std::size_t row = 0; row < levels; ++row) {
    const Cell cell = level.at(row);
    const LevelValue value = reader.read(cell);
    if (value.kind == LevelValue::Kind::Invalid ||
        (value.kind == LevelValue::Kind::Other && !otherLevels)) {
      std::string words = DescribeLevel(CellText(cell), value);
      if (levels > 1) words += " (level[" + std::to_string(row) + "])";
      return words;
    }
  }
  return std::nullopt;
}

}  // namespace waldci::python
