#pragma once

#include <string>
#include <vector>

#include "BatchOptions.h"
#include "HeaderLayout.h"

namespace waldci::engine {

// The names of the columns the table adds after the input's, in order, each
// with the options' prefix: outcome, proportion, lower, upper, reliability,
// message, note, then with --exact <value>_hex and <value>_exact for each
// stored value, then <method>_lower and <method>_upper for each method to
// compare with.
std::vector<std::string> AddedColumns(const BatchOptions& options);

// Raises SetupError when an input column has the name of an added one
// (ignoring case and blanks around it, as spreadsheets and databases do),
// naming it and the option that renames the added ones.
void CheckColumnNames(const HeaderLayout& layout, const std::vector<std::string>& added);

}  // namespace waldci::engine
