#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "InterpreterSignals.h"
#include "TextBlock.h"

namespace waldci::python {

// The texts of a column as a numpy array of str, one object per row, `none`
// where a row has none. Rows of the same text share one object, as the
// texts of a column repeat (a missing entry's message, the notes). Made
// with the interpreter held.
pybind11::array TextColumn(const std::vector<TextBlock>& blocks, std::size_t rows,
                           const pybind11::object& none, const InterpreterSignals& signals);

// The outcome of every row (a RowOutcome) as its word, the rows of one word
// sharing one object. Made with the interpreter held.
pybind11::array OutcomeColumn(const std::vector<std::uint8_t>& outcomes,
                              const InterpreterSignals& signals);

}  // namespace waldci::python
