/*
 * Keeps layouts in the order they were added and searches from the front, so of two entries with
 * one class name the first is found.
 */
#include "LayoutRegistry.h"

#include <algorithm>

namespace waldci {

void LayoutRegistry::add(const QString& className, ApplyLayout apply) {
  entries_.push_back({className, apply});
}

ApplyLayout LayoutRegistry::find(const QString& className) const {
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& entry) { return entry.className == className; });
  return found == entries_.end() ? nullptr : found->apply;
}

}  // namespace waldci
