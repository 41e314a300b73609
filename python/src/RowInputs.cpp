#include "RowInputs.h"

namespace waldci::python {

RowReader::RowReader(const RowInputs& inputs) : inputs_(&inputs) {
  if (inputs.level.size() == 1) onlyLevel_ = ReadLevel(inputs.level.at(0));
}

ReadRow RowReader::read(std::size_t row) const {
  return {ReadEntry(inputs_->sampleSize.at(row), inputs_->asTyped),
          ReadEntry(inputs_->observedNumber.at(row), inputs_->asTyped),
          onlyLevel_ ? *onlyLevel_ : ReadLevel(inputs_->level.at(row))};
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
