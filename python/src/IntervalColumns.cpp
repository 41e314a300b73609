/*
 * Computes the intervals or the window's lines of all rows and writes them where the caller keeps
 * them. ComputeIntervals first gives the text columns a TextBlock for each block of the plan, then
 * builds RowTargets; ComputeRows calls back with the result of a row, which Shown turns into a
 * ShownRow and RowTargets::write spreads over the columns. Blocks share the one RowTargets without
 * a lock, because a block writes its own rows and its own TextBlock. ComputeLines needs no targets
 * and stores into a vector by row.
 */
#include "IntervalColumns.h"

#include <limits>
#include <string>
#include <vector>

#include "ResultLines.h"
#include "RowComputation.h"
#include "ShownRow.h"
#include "SixByteReal.h"

namespace waldci::python {

namespace {

using Role = engine::ColumnRole;
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// What the words of a row need: the arguments are three fields, and they
// name the options as keyword arguments.
const engine::ShowSettings kShow{3, {}, {}, engine::OptionSpelling::Keyword};

// What a row shows; the entries as given are made texts only for a row
// whose words quote them, one not computed or skipped.
engine::ShownRow Shown(const RowInputs& inputs, std::size_t row, const engine::RowResult& result,
                       const FloatingPointModeGuard& mode) {
  if (result.outcome != engine::RowOutcome::NotComputed &&
      result.outcome != engine::RowOutcome::Skipped) {
    return engine::ShowRow(result, {}, kShow, mode);
  }
  const std::string sampleSize = CellText(inputs.sampleSize.at(row));
  const std::string observedNumber = CellText(inputs.observedNumber.at(row));
  const std::string level = CellText(inputs.level.at(row));
  return engine::ShowRow(result, {sampleSize, observedNumber, level}, kShow, mode);
}

// Where each role's values go, found once for a call: a row is then
// written straight into its places.
class RowTargets {
 public:
  // Keeps pointers into `columns`, so that vector must not grow or move while the targets are in
  // use.
  explicit RowTargets(std::vector<IntervalColumn>& columns) {
    for (IntervalColumn& column : columns) {
      const Role role = column.added.role;
      if (role == Role::Outcome) {
        outcomes_ = column.outcomes;
      } else if (IsPercent(role)) {
        // A null `numbers` is what tells write() to set texts instead.
        percents_.push_back({role, column.asText ? nullptr : column.numbers, &column.texts});
      } else if (role == Role::Message) {
        messages_ = &column.texts;
      } else if (role == Role::Note) {
        notes_ = &column.texts;
      } else if (role == Role::StoredExact) {
        stored_.push_back({column.added.item, column.numbers});
      }
    }
  }

  void write(std::size_t block, std::size_t row, const engine::ShownRow& shown) const {
    const bool computed = shown.computed();
    if (outcomes_ != nullptr) outcomes_[row] = static_cast<std::uint8_t>(shown.outcome());
    for (const Percent& percent : percents_) {
      if (!computed) {
        // A row not computed still needs its NaN written, as nothing here fills the array
        // beforehand; in a text column the row is left unset, and Calls.cpp has it given as None.
        if (percent.numbers != nullptr) percent.numbers[row] = kNone;
        continue;
      }
      const engine::ShownPercent value = shown.percent(percent.role);
      if (percent.numbers != nullptr) {
        percent.numbers[row] = value.value();
      } else {
        (*percent.texts)[block].set(row, value.digits());
      }
    }
    // A row without words is left unset in its block, which Calls.cpp has given as the empty text.
    if (messages_ != nullptr && shown.hasWords()) {
      (*messages_)[block].set(row, shown.message());
    }
    if (notes_ != nullptr && shown.hasNote()) (*notes_)[block].set(row, shown.note());
    const std::size_t storedCount = shown.storedCount();
    for (const Stored& value : stored_) {
      // A row may have fewer stored values than there are columns for them: with a count of 0,
      // item 2 gets NaN.
      value.numbers[row] =
          value.item < storedCount ? SixByteRealToDouble(shown.stored(value.item)) : kNone;
    }
  }

 private:
  struct Percent {
    Role role;
    double* numbers;  // null where given as texts
    std::vector<TextBlock>* texts;
  };
  struct Stored {
    std::size_t item;
    double* numbers;
  };

  std::uint8_t* outcomes_ = nullptr;
  std::vector<Percent> percents_;
  std::vector<TextBlock>* messages_ = nullptr;
  std::vector<TextBlock>* notes_ = nullptr;
  std::vector<Stored> stored_;
};

}  // namespace

bool IsPercent(Role role) {
  return role == Role::Proportion || role == Role::Lower || role == Role::Upper ||
         role == Role::Reliability;
}

bool IsTextColumn(Role role, bool percentAsText) {
  return role == Role::Message || role == Role::Note || (IsPercent(role) && percentAsText);
}

bool ComputeIntervals(const RowInputs& inputs, const BlockPlan& plan,
                      std::vector<IntervalColumn>& columns,
                      const std::function<bool()>& shouldStop) {
  for (IntervalColumn& column : columns) {
    // For messages and notes the second argument makes no difference; a percentage has texts only
    // where asText was set, and outcomes and columns of numbers are passed over.
    if (!IsTextColumn(column.added.role, column.asText)) continue;
    // Cleared so that the place in `texts` is the block's number even if the columns were used
    // before.
    column.texts.clear();
    for (std::size_t block = 0; block < plan.blocks; ++block) {
      column.texts.emplace_back(plan.rowsOf(block));
    }
  }
  const RowTargets targets(columns);
  return ComputeRows(inputs, {}, Alternative::TwoSided, plan, shouldStop,
                     [&](std::size_t block, std::size_t row, const engine::RowResult& result,
                         const FloatingPointModeGuard& mode) {
                       targets.write(block, row, Shown(inputs, row, result, mode));
                     });
}

bool ComputeLines(const RowInputs& inputs, const BlockPlan& plan,
                  std::vector<std::optional<ResultLines>>& lines,
                  const std::function<bool()>& shouldStop) {
  // Sized before the blocks start, as growing the vector while threads write to it would move its
  // elements.
  lines.resize(inputs.rows);
  return ComputeRows(inputs, {}, Alternative::TwoSided, plan, shouldStop,
                     [&](std::size_t, std::size_t row, const engine::RowResult& result,
                         const FloatingPointModeGuard& mode) {
                       lines[row] = engine::ShowRow(result, {}, kShow, mode).lines();
                     });
}

}  // namespace waldci::python
