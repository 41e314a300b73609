#pragma once

#include <span>
#include <string>

#include "CompareMethods.h"
#include "RowResult.h"

namespace waldci::engine {

// Why a row was not computed, was skipped or ended in an error, in plain
// words naming each entry at fault; empty for a computed row (unless a
// compared method found no interval, which it then says).
std::string RowMessage(const RowTexts& texts, const RowResult& result, std::size_t headerFields,
                       std::span<const CompareMethod> compare);

// Whether RowMessage has anything to say: for every row but a computed one
// whose compared methods all found their interval.
bool HasRowMessage(const RowResult& result);

}  // namespace waldci::engine
