#pragma once

#include <string>
#include <string_view>

namespace waldci::cli {

// Raises csv::OutputError worded "cannot write to 'PATH': REASON", the one
// form of every failure of -o.
[[noreturn]] void FailToWrite(const std::string& path, std::string_view reason);
// The same with the system's text for the errno value `error`.
[[noreturn]] void FailToWrite(const std::string& path, int error);

}  // namespace waldci::cli
