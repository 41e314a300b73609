#include "IntervalColumns.h"

#include <limits>
#include <span>

#include "Blocks.h"
#include "DecimalCodes.h"
#include "Reasons.h"
#include "ResultLines.h"
#include "RowComputation.h"
#include "RowMessage.h"
#include "RowResult.h"
#include "StoredDouble.h"
#include "StoredValues.h"

namespace waldci::python {

namespace {

enum TextIndex : std::size_t { kProportion, kLower, kUpper, kReliability, kMessage, kNote };
constexpr std::size_t kPercentColumns = 4;
constexpr std::size_t kTextColumns = 6;

// Each block's codes of the text columns.
struct BlockCodes {
  std::array<DecimalCodes, kPercentColumns> percents;
  std::array<TextCodes, kTextColumns - kPercentColumns> texts;  // message, note
};

// A message names the header's fields only for a record with another number
// of fields, which an argument never is.
constexpr std::size_t kArgumentFields = 3;

// Writes the rows of one block into their places in the columns, with the
// block's own text codes.
class BlockWriter {
 public:
  BlockWriter(IntervalColumns& columns, BlockCodes& codes) : columns_(columns), codes_(codes) {}

  void write(std::size_t row, const RowInputs& inputs, const batch::RowResult& result) {
    columns_.outcome[row] = static_cast<std::int8_t>(result.outcome);
    if (result.outcome == batch::RowOutcome::Computed) {
      const IntervalState& state = result.state;
      text(kProportion, row, PercentDigits(state.SampleProportion));
      text(kLower, row, PercentDigits(state.LowerBound));
      text(kUpper, row, PercentDigits(state.UpperBound));
      text(kReliability, row, ReliabilityDigits(result.reliability));
      // Most computed rows have neither a message nor a note: no text made for them.
      const std::int32_t sampleSize = result.sampleSize.value;
      const std::int32_t observedNumber = result.observedNumber.value;
      text(kMessage, row,
           batch::HasRowMessage(result) ? batch::RowMessage({}, result, kArgumentFields, {})
                                        : std::string());
      text(kNote, row,
           ApproximationIsPoor(sampleSize, observedNumber)
               ? ApproximationNote(sampleSize, observedNumber)
               : std::string());
    } else {
      for (std::size_t c : {kProportion, kLower, kUpper, kReliability}) {
        columns_.texts[c].codes[row] = -1;
      }
      // The texts a message quotes, made only for the rows that have one.
      const std::string sampleSize = CellText(inputs.sampleSize.at(row));
      const std::string observedNumber = CellText(inputs.observedNumber.at(row));
      const std::string level = CellText(inputs.level.at(row));
      text(kMessage, row,
           batch::RowMessage({sampleSize, observedNumber, level}, result, kArgumentFields, {}));
      text(kNote, row, {});
    }
    const std::array<SixByteReal, 7> values = batch::StoredValues(result);
    const std::size_t stored = batch::StoredValueCount(result);
    for (std::size_t i = 0; i < values.size(); ++i) {
      columns_.stored[i][row] =
          i < stored ? StoredDouble(values[i]) : std::numeric_limits<double>::quiet_NaN();
    }
  }

 private:
  void text(std::size_t column, std::size_t row, std::string_view value) {
    columns_.texts[column].codes[row] = column < kPercentColumns
                                            ? codes_.percents[column].code(value)
                                            : codes_.texts[column - kPercentColumns].code(value);
  }

  IntervalColumns& columns_;
  BlockCodes& codes_;
};

}  // namespace

IntervalColumns ComputeIntervals(const RowInputs& inputs, unsigned jobs) {
  const std::size_t rows = inputs.rows;
  IntervalColumns columns;
  columns.outcome = Buffer<std::int8_t>(rows);
  for (TextColumn& column : columns.texts) column.codes = Buffer<std::int32_t>(rows);
  for (Buffer<double>& column : columns.stored) column = Buffer<double>(rows);

  const std::size_t blocks = BlockCount(rows, jobs);
  std::vector<BlockCodes> blockCodes(blocks);
  ComputeRows(inputs, {}, blocks,
              [&](std::size_t block, std::size_t row, const batch::RowResult& result) {
                BlockWriter(columns, blockCodes[block]).write(row, inputs, result);
              });

  // One list of texts per column, the percentages by their value; then
  // each block's codes into it.
  std::vector<MergedDecimals> percents;
  std::vector<MergedTexts> texts;
  for (std::size_t c = 0; c < kTextColumns; ++c) {
    if (c < kPercentColumns) {
      std::vector<DecimalCodes> perBlock;
      for (BlockCodes& codes : blockCodes) perBlock.push_back(std::move(codes.percents[c]));
      columns.texts[c].texts = std::move(percents.emplace_back(perBlock).texts);
    } else {
      std::vector<TextCodes> perBlock;
      for (BlockCodes& codes : blockCodes) {
        perBlock.push_back(std::move(codes.texts[c - kPercentColumns]));
      }
      columns.texts[c].texts = std::move(texts.emplace_back(MergeTextCodes(perBlock)).texts);
    }
  }
  ForEachBlock(blocks, [&](std::size_t block) {
    const BlockRows range = RowsOfBlock(rows, blocks, block);
    for (std::size_t c = 0; c < kTextColumns; ++c) {
      const std::span<std::int32_t> codes =
          columns.texts[c].codes.span(range.begin, range.end - range.begin);
      if (c < kPercentColumns) {
        percents[c].recode(block, codes);
      } else {
        Recode(codes, texts[c - kPercentColumns].blockCodes[block]);
      }
    }
  });
  return columns;
}

IntervalStates ComputeStates(const RowInputs& inputs, unsigned jobs) {
  IntervalStates result;
  result.computed.resize(inputs.rows);
  result.states.resize(inputs.rows);
  ComputeRows(inputs, {}, BlockCount(inputs.rows, jobs),
              [&](std::size_t, std::size_t row, const batch::RowResult& rowResult) {
                result.computed[row] = rowResult.outcome == batch::RowOutcome::Computed;
                result.states[row] = rowResult.state;
                // A row's result leaves the reliability's text to those who show it.
                if (result.computed[row])
                  MakeReliabilityText(result.states[row], rowResult.reliability);
              });
  return result;
}

}  // namespace waldci::python
