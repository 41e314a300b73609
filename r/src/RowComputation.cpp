#include "RowComputation.h"

#include "Reasons.h"

namespace waldci::r {

LevelValue LevelReader::read(std::size_t row) {
  if (!lastRow_ || !levels_->same(*lastRow_, row)) {
    last_ = levels_->level(row);
    lastRow_ = row;
  }
  return last_;
}

std::optional<std::string> FindLevelProblem(const RArgument& levels, bool otherLevels) {
  LevelReader reader(levels);
  for (std::size_t row = 0; row < levels.size(); ++row) {
    const LevelValue level = reader.read(row);
    if (level.kind == LevelValue::Kind::Invalid ||
        (level.kind == LevelValue::Kind::Other && !otherLevels)) {
      std::string words = DescribeLevel(levels.text(row), level);
      if (levels.size() > 1) words += " (level[" + std::to_string(row + 1) + "])";
      return words;
    }
  }
  return std::nullopt;
}

}  // namespace waldci::r
