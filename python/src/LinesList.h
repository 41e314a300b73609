#pragma once

#include <pybind11/pybind11.h>

#include <optional>
#include <vector>

#include "InterpreterSignals.h"
#include "ResultLines.h"

namespace waldci::python {

// For each row, the window's five lines as a tuple of str, or None where it
// draws none. Made with the interpreter held; lines that repeat (the level's,
// the last) share one object.
pybind11::list LinesList(const std::vector<std::optional<ResultLines>>& lines,
                         const InterpreterSignals& signals);

}  // namespace waldci::python
