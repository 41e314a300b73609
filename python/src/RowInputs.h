#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "DataReading.h"
#include "EntryValue.h"
#include "InputColumn.h"

namespace waldci::python {

// The three arguments of a calculation, each a column of the same length or
// of one value, and how texts among the entries are read.
struct RowInputs {
  InputColumn sampleSize;
  InputColumn observedNumber;
  InputColumn level;
  bool asTyped = false;
  std::size_t rows = 0;
};

// A row's entries and level as read.
struct ReadRow {
  EntryValue sampleSize;
  EntryValue observedNumber;
  LevelValue level;
};

// The levels of a column as read, each distinct value read once: a column
// of levels holds few, and a number's level is read from its text.
class LevelReader {
 public:
  LevelValue read(const Cell& cell);

 private:
  static constexpr std::size_t kRemembered = 8;
  struct Known {
    Cell cell;
    LevelValue value;
  };
  std::array<Known, kRemembered> known_;
  std::size_t count_ = 0;
  std::size_t next_ = 0;  // the place to forget next once all are taken
};

// Reads the rows of one block.
class RowReader {
 public:
  explicit RowReader(const RowInputs& inputs) : inputs_(&inputs) {}
  ReadRow read(std::size_t row);

 private:
  const RowInputs* inputs_;
  LevelReader levels_;
};

// Why the first level the calculation does not take is refused, in the
// core's words, with its place in an array of levels: one that is not a
// level, or, unless `otherLevels`, one without a tabled z. Missing levels
// make rows of their own and are passed over.
std::optional<std::string> FindLevelProblem(const InputColumn& level, std::size_t rows,
                                            bool otherLevels);

}  // namespace waldci::python
