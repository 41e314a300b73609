#pragma once

#include <string>
#include <string_view>

namespace waldci::cli {

// What --help prints.
std::string HelpText();

// What --version prints.
std::string_view VersionText();

}  // namespace waldci::cli
