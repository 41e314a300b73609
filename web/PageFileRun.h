#pragma once

#include <string_view>

#include "BatchOptions.h"

namespace waldci::web {

// The options of a run as the page hands them over: words separated by
// blanks, each one of waldci-batch's options without its dashes ("exact",
// "lines", "as-typed", "decimal-comma") or "compare=" with the methods'
// names separated by commas, in the order their columns come. Words and
// names that mean nothing are passed over. One thread always.
engine::BatchOptions PageFileOptions(std::string_view words);

}  // namespace waldci::web
