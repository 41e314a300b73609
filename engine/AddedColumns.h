#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "HeaderLayout.h"
#include "RunOptions.h"

namespace waldci::engine {

// What an added column holds, so that a face finds each column by its role
// rather than by its place.
enum class ColumnRole : std::uint8_t {
  Outcome,
  Proportion,
  Lower,
  Upper,
  Reliability,
  Message,
  Note,
  StoredHex,      // a stored value's six bytes; `item` is its place in kStoredValueNames
  StoredExact,    // a stored value's exact decimal; `item` as for StoredHex
  ComparedLower,  // a method's lower bound; `item` is its place among the methods asked for
  ComparedUpper,  // its upper bound
  NeededSize,     // the sample size a plan needs
};

// "outcome", "proportion", ..., "stored_hex", "stored_exact",
// "compared_lower", "compared_upper", "needed_size".
std::string_view RoleName(ColumnRole role);

struct AddedColumn {
  std::string name;  // with the options' prefix
  ColumnRole role;
  std::uint8_t item = 0;
};

// The columns the table adds after the input's, in order: outcome,
// proportion, lower, upper, reliability, message, note; with --exact
// <value>_hex and <value>_exact for each stored value; then <method>_lower
// and <method>_upper for each method to compare with.
std::vector<AddedColumn> AddedColumns(const RunOptions& options);

// The columns a table of plans adds after the input's: outcome, sample_size
// (the sample size needed) and message, with the options' prefix.
std::vector<AddedColumn> PlanColumns(const RunOptions& options);

// Raises SetupError when an input column has the name of an added one
// (ignoring case and blanks around it, as spreadsheets and databases do),
// naming it and the option that renames the added ones.
void CheckColumnNames(const HeaderLayout& layout, const std::vector<AddedColumn>& added,
                      OptionSpelling spelling);

}  // namespace waldci::engine
