/*
 * Builds the list of columns an output table adds to the input's, each a prefixed name with a role
 * and an item number. Tables of intervals and of plans get a list each, whose order is the column
 * order. The name check takes a finished list, so it compares names with the prefix already on.
 */
#include "AddedColumns.h"

#include <array>

#include "BatchErrors.h"
#include "OptionWords.h"
#include "ShownRow.h"

namespace waldci::engine {

namespace {

// Indexed by ColumnRole's value, so the order must stay the enum's: NeededSize is 11 and finds
// "needed_size".
constexpr std::array<std::string_view, 12> kRoleNames = {
    "outcome", "proportion", "lower",        "upper",          "reliability",    "message",
    "note",    "stored_hex", "stored_exact", "compared_lower", "compared_upper", "needed_size"};

// The name of the column that holds the sample size a plan needs.
constexpr std::string_view kNeededSizeColumn = "sample_size";

}  // namespace

std::string_view RoleName(ColumnRole role) {
  return kRoleNames[static_cast<std::size_t>(role)];
}

std::vector<AddedColumn> AddedColumns(const RunOptions& options) {
  std::vector<AddedColumn> columns;
  const auto add = [&](std::string_view name, ColumnRole role, std::size_t item = 0) {
    columns.push_back({options.prefix + std::string(name), role, static_cast<std::uint8_t>(item)});
  };
  for (const ColumnRole role :
       {ColumnRole::Outcome, ColumnRole::Proportion, ColumnRole::Lower, ColumnRole::Upper,
        ColumnRole::Reliability, ColumnRole::Message, ColumnRole::Note}) {
    add(RoleName(role), role);
  }
  if (options.exact) {
    for (std::size_t i = 0; i < kStoredValueNames.size(); ++i) {
      // Every stored value shares these two roles; the item tells them apart, and the name comes
      // from the value, not from RoleName.
      add(std::string(kStoredValueNames[i]) + "_hex", ColumnRole::StoredHex, i);
      add(std::string(kStoredValueNames[i]) + "_exact", ColumnRole::StoredExact, i);
    }
  }
  for (std::size_t i = 0; i < options.compare.size(); ++i) {
    const std::string_view prefix = NamesOf(options.compare[i]).columnPrefix;
    // Two methods give four columns: lower and upper with item 0, then lower and upper with item
    // 1.
    add(std::string(prefix) + "_lower", ColumnRole::ComparedLower, i);
    add(std::string(prefix) + "_upper", ColumnRole::ComparedUpper, i);
  }
  return columns;
}

std::vector<AddedColumn> PlanColumns(const RunOptions& options) {
  const auto column = [&](std::string_view name, ColumnRole role) {
    return AddedColumn{options.prefix + std::string(name), role, 0};
  };
  // The middle column's name differs from its role's: "sample_size" against "needed_size".
  return {column(RoleName(ColumnRole::Outcome), ColumnRole::Outcome),
          column(kNeededSizeColumn, ColumnRole::NeededSize),
          column(RoleName(ColumnRole::Message), ColumnRole::Message)};
}

void CheckColumnNames(const HeaderLayout& layout, const std::vector<AddedColumn>& added,
                      OptionSpelling spelling) {
  for (const std::string& input : layout.names) {
    for (const AddedColumn& column : added) {
      if (!SameColumnName(input, column.name)) continue;
      // Only the first clash, in input order, is reported.
      throw SetupError(SpellOptions("the input already has a column named '" + column.name +
                                        "', which the output adds; give {prefix=TEXT} to name "
                                        "the added columns TEXToutcome, TEXTlower and so on",
                                    spelling));
    }
  }
}

}  // namespace waldci::engine
