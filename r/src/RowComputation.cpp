/*
 * Reads levels through a small store of distinct values, and uses it to find the first level that
 * has to be refused.
 */
#include "RowComputation.h"

#include "Reasons.h"

namespace waldci::r {

LevelValue LevelReader::read(std::size_t row) {
  for (std::size_t i = 0; i < count_; ++i) {
    if (levels_->same(known_[i].row, row)) return known_[i].value;
  }
  const LevelValue value = levels_->level(row);
  std::size_t place = count_;
  if (count_ < kRemembered) {
    ++count_;
  } else {
    // When all places are taken they are reused in turn: the ninth distinct value replaces place
    // 0, the tenth place 1.
    place = next_;
    next_ = (next_ + 1) % kRemembered;
  }
  known_[place] = {row, value};
  return value;
}

std::optional<std::string> FindLevelProblem(const RArgument& levels, bool otherLevels) {
  LevelReader reader(levels);
  // The vector's own elements are enough, as recycled rows only repeat them.
  for (std::size_t row = 0; row < levels.size(); ++row) {
    const LevelValue level = reader.read(row);
    if (level.kind == LevelValue::Kind::Invalid ||
        (level.kind == LevelValue::Kind::Other && !otherLevels)) {
      std::string words = DescribeLevel(levels.text(row), level);
      // R counts from 1, so index 2 is quoted as level[3].
      if (levels.size() > 1) words += " (level[" + std::to_string(row + 1) + "])";
      return words;
    }
  }
  return std::nullopt;
}

}  // namespace waldci::r
