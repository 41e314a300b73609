/*
 * Copies the names, so the views passed in need not outlive the constructor; require searches them
 * one by one for an exact match.
 */
#include "StoredLayouts.h"

#include <algorithm>

#include "ShellErrors.h"

namespace waldci {

StoredLayouts::StoredLayouts(std::initializer_list<std::string_view> names)
    : names_(names.begin(), names.end()) {}

void StoredLayouts::require(std::string_view name) const {
  if (std::find(names_.begin(), names_.end(), name) == names_.end())
    throw ResourceNotFoundError(std::string(name));
}

}  // namespace waldci
