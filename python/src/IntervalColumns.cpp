#include "IntervalColumns.h"

#include <array>
#include <limits>
#include <string>

#include "Reasons.h"
#include "ResultLines.h"
#include "RowComputation.h"
#include "RowMessage.h"
#include "StoredDouble.h"
#include "StoredValues.h"

namespace waldci::python {

namespace {

using Kind = engine::ColumnRole::Kind;
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// A message names the header's fields only for a record with another number
// of fields, which an argument never is.
constexpr std::size_t kArgumentFields = 3;

// The number the shown digits are: correctly rounded, as a reader of the
// text gets it ("-0.00" is -0.0).
double ShownNumber(const FixedPoint& number) {
  static constexpr std::array<double, 3> kScales = {1.0, 10.0, 100.0};
  const double magnitude = static_cast<double>(number.scaled()) /
                           kScales.at(static_cast<std::size_t>(number.decimals()));
  return number.negative() ? -magnitude : magnitude;
}

SixByteReal PercentValue(const engine::RowResult& result, std::size_t which) {
  switch (static_cast<engine::ShownPercent>(which)) {
    case engine::ShownPercent::Proportion:
      return result.state.SampleProportion;
    case engine::ShownPercent::Lower:
      return result.state.LowerBound;
    case engine::ShownPercent::Upper:
      return result.state.UpperBound;
    case engine::ShownPercent::Reliability:
      break;
  }
  return result.reliability;
}

// The message of a row; empty for most computed rows, and made only where
// there is one.
std::string Message(const RowInputs& inputs, std::size_t row, const engine::RowResult& result) {
  if (!engine::HasRowMessage(result)) return {};
  // Only a row not computed or skipped quotes its entries as given.
  const bool quotes = result.outcome == engine::RowOutcome::NotComputed ||
                      result.outcome == engine::RowOutcome::Skipped;
  const std::string sampleSize = quotes ? CellText(inputs.sampleSize.at(row)) : std::string();
  const std::string observed = quotes ? CellText(inputs.observedNumber.at(row)) : std::string();
  const std::string level = quotes ? CellText(inputs.level.at(row)) : std::string();
  return engine::RowMessage({sampleSize, observed, level}, result, kArgumentFields, {});
}

// Writes the rows of one block into their places in the columns.
class RowWriter {
 public:
  RowWriter(const RowInputs& inputs, std::vector<IntervalColumn>& columns, std::size_t block)
      : inputs_(inputs), columns_(columns), block_(block) {}

  void write(std::size_t row, const engine::RowResult& result) {
    const bool computed = result.outcome == engine::RowOutcome::Computed;
    const std::array<SixByteReal, 7> stored = engine::StoredValues(result);
    const std::size_t storedCount = engine::StoredValueCount(result);
    for (IntervalColumn& column : columns_) {
      const std::size_t index = column.role.index;
      switch (column.role.kind) {
        case Kind::Outcome:
          column.outcomes[row] = static_cast<std::uint8_t>(result.outcome);
          break;
        case Kind::Percent:
          percent(column, row, computed, result, index);
          break;
        case Kind::Message:
          text(column, row, Message(inputs_, row, result));
          break;
        case Kind::Note: {
          const std::int32_t n = result.sampleSize.value;
          const std::int32_t x = result.observedNumber.value;
          text(column, row, computed && ApproximationIsPoor(n, x) ? ApproximationNote(n, x) : "");
          break;
        }
        case Kind::StoredExact:
          column.numbers[row] = index < storedCount ? StoredDouble(stored.at(index)) : kNone;
          break;
        case Kind::StoredHex:
        case Kind::ComparedLower:
        case Kind::ComparedUpper:
          break;  // not among the columns of an interval
      }
    }
  }

 private:
  void percent(IntervalColumn& column, std::size_t row, bool computed,
               const engine::RowResult& result, std::size_t which) {
    if (!column.asText) {
      column.numbers[row] = computed ? ShownNumber(Percent(PercentValue(result, which))) : kNone;
      return;
    }
    TextBlock& texts = column.texts[block_];
    if (!computed) return;  // no text
    if (which == static_cast<std::size_t>(engine::ShownPercent::Reliability)) {
      texts.set(row, ReliabilityDigits(result.reliability));
    } else {
      texts.set(row, PercentDigits(PercentValue(result, which)));
    }
  }

  void text(IntervalColumn& column, std::size_t row, std::string_view value) {
    if (!value.empty()) column.texts[block_].set(row, value);
  }

  const RowInputs& inputs_;
  std::vector<IntervalColumn>& columns_;
  std::size_t block_;
};

}  // namespace

bool IsTextColumn(const engine::ColumnRole& role, bool percentAsText) {
  return role.kind == Kind::Message || role.kind == Kind::Note ||
         (role.kind == Kind::Percent && percentAsText);
}

bool ComputeIntervals(const RowInputs& inputs, const BlockPlan& plan,
                      std::vector<IntervalColumn>& columns,
                      const std::function<bool()>& shouldStop) {
  for (IntervalColumn& column : columns) {
    if (!IsTextColumn(column.role, column.asText)) continue;
    column.texts.clear();
    for (std::size_t block = 0; block < plan.blocks; ++block) {
      column.texts.emplace_back(plan.rowsOf(block));
    }
  }
  return ComputeRows(inputs, {}, plan, shouldStop,
                     [&](std::size_t block, std::size_t row, const engine::RowResult& result) {
                       RowWriter(inputs, columns, block).write(row, result);
                     });
}

bool ComputeStates(const RowInputs& inputs, const BlockPlan& plan, IntervalStates& states,
                   const std::function<bool()>& shouldStop) {
  states.computed.resize(inputs.rows);
  states.states.resize(inputs.rows);
  return ComputeRows(inputs, {}, plan, shouldStop,
                     [&](std::size_t, std::size_t row, const engine::RowResult& result) {
                       const bool computed = result.outcome == engine::RowOutcome::Computed;
                       states.computed[row] = computed;
                       states.states[row] = result.state;
                       // A row's result leaves the reliability's text to those who show it.
                       if (computed) MakeReliabilityText(states.states[row], result.reliability);
                     });
}

}  // namespace waldci::python
