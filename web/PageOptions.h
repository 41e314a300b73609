#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "RunOptions.h"

namespace waldci::web {

// The options of a file run as the page hands them over: words separated by
// blanks, each an option's name ("exact", "lines", "as-typed",
// "decimal-comma") or a name, "=" and its value ("compare=wilson,jeffreys"),
// read by the engine's names as every face reads them. One thread always.
// Either the options, or why they are refused, in the page's words.
std::variant<engine::RunOptions, std::string> PageFileOptions(std::string_view words);

}  // namespace waldci::web
