#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace waldci::engine {

// Raised when the first record is not a usable header; stops the run. The
// message reads "line N: <reason>".
class HeaderError : public std::runtime_error {
 public:
  HeaderError(std::int64_t line, std::string_view reason)
      : std::runtime_error("line " + std::to_string(line) + ": " + std::string(reason)) {}
};

// Raised when the header and the options do not go together: an input
// column with the name of one the output adds, or a decimal comma in a file
// whose delimiter is the comma. Stops the run before anything is written.
class SetupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace waldci::engine
