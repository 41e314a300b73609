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

ReadRow RowReader::read(std::size_t row) {
  const Cell level = inputs_->level.at(row);
  if (!lastLevel_ || !sameValue(level, *lastLevel_)) {
    lastLevel_ = level;
    lastLevelValue_ = ReadLevel(level);
  }
  return {ReadEntry(inputs_->sampleSize.at(row), inputs_->asTyped),
          ReadEntry(inputs_->observedNumber.at(row), inputs_->asTyped), lastLevelValue_};
}

std::optional<LevelProblem> FindLevelProblem(const RowInputs& inputs, bool otherLevels) {
  const std::size_t levels = inputs.level.size() == 1 ? 1 : inputs.rows;
  for (std::size_t row = 0; row < levels; ++row) {
    const Cell cell = inputs.level.at(row);
    const LevelValue::Kind kind = ReadLevel(cell).kind;
    if (kind == LevelValue::Kind::Invalid || (kind == LevelValue::Kind::Other && !otherLevels)) {
      return LevelProblem{row, kind, CellText(cell)};
    }
  }
  return std::nullopt;
}

}  // namespace waldci::python
