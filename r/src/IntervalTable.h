#pragma once

#include <cpp11/R.hpp>

#include "RowComputation.h"

namespace waldci::r {

// The columns of waldci-batch's table for every row, under its names, in
// its order: the outcome as a factor, the four percentages as the window
// shows them (NA unless computed), the message and the note; then each
// value the calculation stored, exactly, NA where it stored none (the
// values of its --exact columns). A named list, computed on up to `jobs`
// threads.
SEXP IntervalTable(const RowArguments& arguments, unsigned jobs);

// The window's five lines of each row, a character matrix of a row for
// each row and a column for each line, NA where the window draws none.
SEXP ResultLineMatrix(const RowArguments& arguments, unsigned jobs);

// The bounds in percent of each method named, a named list of
// <method>_lower and <method>_upper columns, NA where there is none.
SEXP ComparedBounds(const RowArguments& arguments, std::span<const CompareMethod> methods,
                    Alternative alternative, unsigned jobs);

// The outcome column's levels, in the order of the outcome codes.
SEXP OutcomeLevels();

}  // namespace waldci::r
