#include "IntervalColumns.h"

#include <limits>
#include <span>
#include <type_traits>
#include <variant>

#include "Blocks.h"
#include "DecimalCodes.h"
#include "Reasons.h"
#include "ResultLines.h"
#include "RowComputation.h"
#include "RowResult.h"
#include "ShownRow.h"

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

// What the words of a row need: the arguments are three fields, and they
// name the options as keyword arguments.
const engine::ShowSettings kShow{3, {}, {}, engine::OptionSpelling::Keyword, false};

// Each row's code in the text columns as its block gave it, until merged.
using OwnCodes = std::array<Buffer<std::int32_t>, kTextColumns>;

// Writes the rows of one block into their places in the columns, with the
// block's own text codes.
class BlockWriter {
 public:
  BlockWriter(IntervalColumns& columns, OwnCodes& ownCodes, BlockCodes& codes)
      : columns_(columns), ownCodes_(ownCodes), codes_(codes) {}

  void write(std::size_t row, const RowInputs& inputs, const engine::RowResult& result,
             const FloatingPointModeGuard& mode) {
    columns_.outcome[row] = static_cast<std::int8_t>(result.outcome);
    engine::ShownRow shown;
    if (result.outcome == engine::RowOutcome::Computed) {
      shown = engine::ShowRow(result, {}, kShow, mode);
      const IntervalState& state = result.state;
      percent(kProportion, row, state.SampleProportion);
      percent(kLower, row, state.LowerBound);
      percent(kUpper, row, state.UpperBound);
      ownCodes_[kReliability][row] = codes_.percents[kReliability].code(
          Percent(result.reliability), [&] { return shown.reliability.digits; });
    } else {
      for (std::size_t c : {kProportion, kLower, kUpper, kReliability}) {
        ownCodes_[c][row] = -1;
      }
      // The texts a message quotes, made only for the rows that have one.
      const std::string sampleSize = CellText(inputs.sampleSize.at(row));
      const std::string observedNumber = CellText(inputs.observedNumber.at(row));
      const std::string level = CellText(inputs.level.at(row));
      shown = engine::ShowRow(result, {sampleSize, observedNumber, level}, kShow, mode);
    }
    text(kMessage, row, shown.words.empty() ? std::string() : shown.words.message());
    text(kNote, row, shown.note);
    for (std::size_t i = 0; i < shown.stored.size(); ++i) {
      columns_.stored[i][row] = i < shown.storedCount ? SixByteRealToDouble(shown.stored[i])
                                                      : std::numeric_limits<double>::quiet_NaN();
    }
  }

 private:
  void percent(std::size_t column, std::size_t row, SixByteReal value) {
    ownCodes_[column][row] =
        codes_.percents[column].code(Percent(value), [&] { return PercentDigits(value); });
  }

  void text(std::size_t column, std::size_t row, std::string_view value) {
    ownCodes_[column][row] = codes_.texts[column - kPercentColumns].code(value);
  }

  IntervalColumns& columns_;
  OwnCodes& ownCodes_;
  BlockCodes& codes_;
};

}  // namespace

IntervalColumns ComputeIntervals(const RowInputs& inputs, unsigned jobs) {
  const std::size_t rows = inputs.rows;
  IntervalColumns columns;
  columns.outcome = Buffer<std::int8_t>(rows);
  for (Buffer<double>& column : columns.stored) column = Buffer<double>(rows);
  OwnCodes ownCodes;
  for (Buffer<std::int32_t>& codes : ownCodes) codes = Buffer<std::int32_t>(rows);

  const std::size_t blocks = BlockCount(rows, jobs);
  std::vector<BlockCodes> blockCodes(blocks);
  ComputeRows(inputs, {}, blocks,
              [&](std::size_t block, std::size_t row, const engine::RowResult& result,
                  const FloatingPointModeGuard& mode) {
                BlockWriter(columns, ownCodes, blockCodes[block]).write(row, inputs, result, mode);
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
    columns.texts[c].codes = CodesFor(columns.texts[c].texts.size(), rows);
  }
  ForEachBlock(blocks, [&](std::size_t block) {
    const BlockRows range = RowsOfBlock(rows, blocks, block);
    for (std::size_t c = 0; c < kTextColumns; ++c) {
      std::visit(
          [&](auto& codes) {
            using Code = typename std::remove_reference_t<decltype(codes)>::value_type;
            for (std::size_t row = range.begin; row < range.end; ++row) {
              const std::int32_t own = ownCodes[c][row];
              codes[row] = static_cast<Code>(c < kPercentColumns
                                                 ? percents[c].merged(block, own)
                                                 : texts[c - kPercentColumns].merged(block, own));
            }
          },
          columns.texts[c].codes);
    }
  });
  return columns;
}

IntervalStates ComputeStates(const RowInputs& inputs, unsigned jobs) {
  IntervalStates result;
  result.computed.resize(inputs.rows);
  result.states.resize(inputs.rows);
  ComputeRows(inputs, {}, BlockCount(inputs.rows, jobs),
              [&](std::size_t, std::size_t row, const engine::RowResult& rowResult,
                  const FloatingPointModeGuard&) {
                result.computed[row] = rowResult.outcome == engine::RowOutcome::Computed;
                result.states[row] = rowResult.state;
                // A row's result leaves the reliability's text to those who show it.
                if (result.computed[row])
                  MakeReliabilityText(result.states[row], rowResult.reliability);
              });
  return result;
}

}  // namespace waldci::python
