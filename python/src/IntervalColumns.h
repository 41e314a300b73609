#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Buffer.h"
#include "IntervalState.h"
#include "RowInputs.h"
#include "TextCodes.h"

namespace waldci::python {

// The columns of waldci-batch's table for every row, in the order it writes
// them: the outcome (a RowOutcome), the four percentages as the window shows
// them, the message and the note; then each value the calculation stored,
// exactly, NaN where it stored none (the values of its --exact columns).
struct IntervalColumns {
  Buffer<std::int8_t> outcome;
  std::array<TextColumn, 6> texts;  // proportion, lower, upper, reliability, message, note
  std::array<Buffer<double>, 7> stored;
};

// Computes every row on up to `jobs` threads; the columns are in row order
// and the same for any number of threads.
IntervalColumns ComputeIntervals(const RowInputs& inputs, unsigned jobs);

// The state each row's calculation left, with whether it was computed (the
// window shows its lines then).
struct IntervalStates {
  std::vector<std::uint8_t> computed;
  std::vector<IntervalState> states;
};

IntervalStates ComputeStates(const RowInputs& inputs, unsigned jobs);

}  // namespace waldci::python
