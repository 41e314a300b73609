#include "IntervalColumns.h"

#include <limits>
#include <string>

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
const engine::ShowSettings kShow{3, {}, {}, engine::OptionSpelling::Keyword, false};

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

const engine::ShownPercent& PercentOf(const engine::ShownRow& shown, Role role) {
  switch (role) {
    case Role::Proportion:
      return shown.proportion;
    case Role::Lower:
      return shown.lower;
    case Role::Upper:
      return shown.upper;
    default:
      return shown.reliability;
  }
}

// Writes what a row shows into its place in each column.
void Write(std::vector<IntervalColumn>& columns, std::size_t block, std::size_t row,
           const engine::ShownRow& shown) {
  const bool computed = shown.outcome == engine::RowOutcome::Computed;
  for (IntervalColumn& column : columns) {
    const Role role = column.added.role;
    if (role == Role::Outcome) {
      column.outcomes[row] = static_cast<std::uint8_t>(shown.outcome);
    } else if (IsPercent(role) && !column.asText) {
      column.numbers[row] = computed ? PercentOf(shown, role).value : kNone;
    } else if (IsPercent(role)) {
      if (computed) column.texts[block].set(row, PercentOf(shown, role).digits);
    } else if (role == Role::Message) {
      if (!shown.words.empty()) column.texts[block].set(row, shown.words.message());
    } else if (role == Role::Note) {
      if (!shown.note.empty()) column.texts[block].set(row, shown.note);
    } else if (role == Role::StoredExact) {
      const std::size_t item = column.added.item;
      column.numbers[row] =
          item < shown.storedCount ? SixByteRealToDouble(shown.stored.at(item)) : kNone;
    }
  }
}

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
    if (!IsTextColumn(column.added.role, column.asText)) continue;
    column.texts.clear();
    for (std::size_t block = 0; block < plan.blocks; ++block) {
      column.texts.emplace_back(plan.rowsOf(block));
    }
  }
  return ComputeRows(inputs, {}, plan, shouldStop,
                     [&](std::size_t block, std::size_t row, const engine::RowResult& result,
                         const FloatingPointModeGuard& mode) {
                       Write(columns, block, row, Shown(inputs, row, result, mode));
                     });
}

bool ComputeLines(const RowInputs& inputs, const BlockPlan& plan,
                  std::vector<std::optional<ResultLines>>& lines,
                  const std::function<bool()>& shouldStop) {
  engine::ShowSettings settings = kShow;
  settings.lines = true;
  lines.resize(inputs.rows);
  return ComputeRows(inputs, {}, plan, shouldStop,
                     [&](std::size_t, std::size_t row, const engine::RowResult& result,
                         const FloatingPointModeGuard& mode) {
                       lines[row] = engine::ShowRow(result, {}, settings, mode).lines;
                     });
}

}  // namespace waldci::python
