#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "BatchOptions.h"
#include "HeaderLayout.h"

namespace waldci::engine {

// The percentages a computed row shows, in the order of their columns.
enum class ShownPercent : std::uint8_t { Proportion, Lower, Upper, Reliability };

// What an added column holds, so that a face fills and reads each column by
// what it holds rather than by where it stands.
struct ColumnRole {
  enum class Kind : std::uint8_t {
    Outcome,        // the outcome's word
    Percent,        // a ShownPercent (`index`), as the window shows it
    Message,        // why the row was not computed
    Note,           // where the normal approximation is poor
    StoredHex,      // --exact: the six bytes of stored value `index` (kStoredValueNames)
    StoredExact,    // --exact: its exact decimal value
    ComparedLower,  // --compare: the lower bound of method `index` of the options'
    ComparedUpper,  // --compare: its upper bound
  };
  Kind kind = Kind::Outcome;
  std::size_t index = 0;
};

struct AddedColumn {
  std::string name;  // with the options' prefix
  ColumnRole role;
};

// The columns the table adds after the input's, in order: outcome,
// proportion, lower, upper, reliability, message, note, then with --exact
// <value>_hex and <value>_exact for each stored value, then <method>_lower
// and <method>_upper for each method to compare with.
std::vector<AddedColumn> AddedColumnRoles(const BatchOptions& options);

// Their names.
std::vector<std::string> AddedColumns(const BatchOptions& options);

// Raises SetupError when an input column has the name of an added one
// (ignoring case and blanks around it, as spreadsheets and databases do),
// naming it and the option that renames the added ones.
void CheckColumnNames(const HeaderLayout& layout, const std::vector<std::string>& added);

}  // namespace waldci::engine
