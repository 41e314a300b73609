#include "OutputColumns.h"

#include <array>

#include "BatchErrors.h"
#include "StoredValues.h"

namespace waldci::engine {

std::vector<std::string> AddedColumns(const BatchOptions& options) {
  std::vector<std::string> names;
  const auto add = [&](std::string_view name) {
    names.push_back(options.prefix + std::string(name));
  };
  for (const char* name :
       {"outcome", "proportion", "lower", "upper", "reliability", "message", "note"}) {
    add(name);
  }
  if (options.exact) {
    for (const std::string_view name : kStoredValueNames) {
      add(std::string(name) + "_hex");
      add(std::string(name) + "_exact");
    }
  }
  for (const CompareMethod method : options.compare) {
    add(std::string(NamesOf(method).columnPrefix) + "_lower");
    add(std::string(NamesOf(method).columnPrefix) + "_upper");
  }
  return names;
}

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
