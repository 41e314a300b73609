#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Blocks.h"
#include "IntervalState.h"
#include "OutputColumns.h"
#include "RowInputs.h"
#include "TextBlock.h"

namespace waldci::python {

// One column of waldci-batch's table for rows of arguments, filled by its
// role: numbers into memory the caller allocated for every row, texts
// block by block (with `asText`, also the percentages, as the window shows
// them).
struct IntervalColumn {
  engine::ColumnRole role;
  bool asText = false;
  std::uint8_t* outcomes = nullptr;  // Outcome: a RowOutcome
  double* numbers = nullptr;         // Percent, StoredExact: NaN where there is none
  std::vector<TextBlock> texts;      // Message, Note, Percent as text: one per block
};

// Whether a column of this role is filled with texts.
bool IsTextColumn(const engine::ColumnRole& role, bool percentAsText);

// Computes every row into `columns` (of the roles Outcome, Percent,
// Message, Note and StoredExact); the texts and their order are the same
// for any plan. Returns false once shouldStop said yes.
bool ComputeIntervals(const RowInputs& inputs, const BlockPlan& plan,
                      std::vector<IntervalColumn>& columns,
                      const std::function<bool()>& shouldStop);

// The state each row's calculation left, with whether it was computed (the
// window shows its lines then).
struct IntervalStates {
  std::vector<std::uint8_t> computed;
  std::vector<IntervalState> states;
};

// Computes every row into `states`. Returns false once shouldStop said yes.
bool ComputeStates(const RowInputs& inputs, const BlockPlan& plan, IntervalStates& states,
                   const std::function<bool()>& shouldStop);

}  // namespace waldci::python
