#pragma once

#include <string_view>

namespace waldci::batch {

// What --help prints.
std::string_view HelpText();

// What --version prints.
std::string_view VersionText();

}  // namespace waldci::batch
