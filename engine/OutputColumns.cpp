/*
 * Lists the columns the output adds to the input's and checks their names against the header.
 * AddedColumnRoles alone decides order, names and roles; AddedColumns takes its names from there,
 * so the two cannot differ. CheckColumnNames expects those names with the prefix already on them.
 */
#include "OutputColumns.h"

#include <array>

#include "BatchErrors.h"
#include "StoredValues.h"

namespace waldci::engine {

std::vector<AddedColumn> AddedColumnRoles(const BatchOptions& options) {
  using Kind = ColumnRole::Kind;
  std::vector<AddedColumn> columns;
  const auto add = [&](std::string_view name, Kind kind, std::size_t index = 0) {
    columns.push_back({options.prefix + std::string(name), {kind, index}});
  };
  add("outcome", Kind::Outcome);
  add("proportion", Kind::Percent, static_cast<std::size_t>(ShownPercent::Proportion));
  add("lower", Kind::Percent, static_cast<std::size_t>(ShownPercent::Lower));
  add("upper", Kind::Percent, static_cast<std::size_t>(ShownPercent::Upper));
  add("reliability", Kind::Percent, static_cast<std::size_t>(ShownPercent::Reliability));
  add("message", Kind::Message);
  add("note", Kind::Note);
  if (options.exact) {
    for (std::size_t i = 0; i < kStoredValueNames.size(); ++i) {
      add(std::string(kStoredValueNames[i]) + "_hex", Kind::StoredHex, i);
      add(std::string(kStoredValueNames[i]) + "_exact", Kind::StoredExact, i);
    }
  }
  // The index is the method's place in options.compare, so a role is only meaningful with the same
  // options.
  for (std::size_t i = 0; i < options.compare.size(); ++i) {
    const std::string_view prefix = NamesOf(options.compare[i]).columnPrefix;
    add(std::string(prefix) + "_lower", Kind::ComparedLower, i);
    add(std::string(prefix) + "_upper", Kind::ComparedUpper, i);
  }
  return columns;
}

std::vector<std::string> AddedColumns(const BatchOptions& options) {
  std::vector<std::string> names;
  for (AddedColumn& column : AddedColumnRoles(options)) names.push_back(std::move(column.name));
  return names;
}

// Compares every input name with every added one and raises at the first match. An input column
// "Lower" clashes with "lower", but no longer with "w_lower" once the prefix is "w_".
void CheckColumnNames(const HeaderLayout& layout, const std::vector<std::string>& added) {
  for (const std::string& input : layout.names) {
    for (const std::string& name : added) {
      if (!SameColumnName(input, name)) continue;
      throw SetupError("the input already has a column named '" + name +
                       "', which the output adds; give --prefix TEXT to name the added "
                       "columns TEXToutcome, TEXTlower and so on");
    }
  }
}

}  // namespace waldci::engine
