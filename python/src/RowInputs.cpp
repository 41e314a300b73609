#include "RowInputs.h"

#include <bit>
#include <cstdint>

namespace waldci::python {

namespace {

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

std::optional<LevelProblem> FindLevelProblem(const RowInputs& inputs, bool otherLevels) {
  const std::size_t levels = inputs.level.size() == 1 ? 1 : inputs.rows;
  LevelReader reader;
  for (std::size_t row = 0; row < levels; ++row) {
    const Cell cell = inputs.level.at(row);
    const LevelValue::Kind kind = reader.read(cell).kind;
    if (kind == LevelValue::Kind::Invalid || (kind == LevelValue::Kind::Other && !otherLevels)) {
      return LevelProblem{row, kind, CellText(cell)};
    }
  }
  return std::nullopt;
}

}  // namespace waldci::python
