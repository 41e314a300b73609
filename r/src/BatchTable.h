#pragma once

#include <cpp11/R.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "RunOptions.h"

namespace waldci::r {

// An option as read_batch was given it: its name as an argument
// ("decimal_comma") and its value, nothing for a switch that is on.
struct GivenOption {
  std::string name;
  std::optional<std::string> value;
};

// The options of a run, read by the engine by their names, so that R takes
// and refuses what the command line does, in the same words (raised as
// std::invalid_argument).
engine::RunOptions RunOptionsOf(const std::vector<GivenOption>& given);

// waldci-batch on the bytes of a file, in this process: a list of its
// output, its summary, its exit status and the delimiter it used. The
// output is, for the table, a named list of columns: the input's as the
// text given, the added ones typed by their role (the outcome a factor,
// the stored values and the compared bounds doubles, the others text);
// for the five lines, a character vector of five lines a record. A header
// the engine refuses raises std::invalid_argument with waldci-batch's
// message.
SEXP ReadBatch(std::string_view bytes, const engine::RunOptions& options);

// The names of the options, as arguments ("decimal_comma"), in their order.
SEXP OptionArgumentNames();

}  // namespace waldci::r
