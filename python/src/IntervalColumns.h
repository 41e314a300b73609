#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "AddedColumns.h"
#include "Blocks.h"
#include "ResultLines.h"
#include "RowInputs.h"
#include "TextBlock.h"

namespace waldci::python {

// One column of waldci-batch's table for rows of arguments, filled by its
// role from what each row shows: numbers into memory the caller allocated
// for every row, texts block by block (with `asText`, also the percentages,
// as the window shows them).
struct IntervalColumn {
  engine::AddedColumn added;
  bool asText = false;
  std::uint8_t* outcomes = nullptr;  // Outcome: a RowOutcome
  double* numbers = nullptr;         // a percentage, a stored value: NaN where there is none
  std::vector<TextBlock> texts;      // Message, Note, a percentage as text: one per block
};

// Whether the percentages' roles.
bool IsPercent(engine::ColumnRole role);

// Whether a column of this role is filled with texts.
bool IsTextColumn(engine::ColumnRole role, bool percentAsText);

// Computes every row into `columns` (of any role but StoredHex and the
// compared bounds); the texts and their order are the same for any plan.
// Returns false once shouldStop said yes.
bool ComputeIntervals(const RowInputs& inputs, const BlockPlan& plan,
                      std::vector<IntervalColumn>& columns,
                      const std::function<bool()>& shouldStop);

// Computes the window's five lines of every row into `lines`, none where it
// draws none. Returns false once shouldStop said yes.
bool ComputeLines(const RowInputs& inputs, const BlockPlan& plan,
                  std::vector<std::optional<ResultLines>>& lines,
                  const std::function<bool()>& shouldStop);

}  // namespace waldci::python
