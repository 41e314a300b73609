#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace waldci::batch {

// Raised when the first record is not a usable header; stops the run. The
// message reads "line N: <reason>".
class HeaderError : public std::runtime_error {
 public:
  HeaderError(std::int64_t line, std::string_view reason)
      : std::runtime_error("line " + std::to_string(line) + ": " + std::string(reason)) {}
};

// Raised when the input has a column of a name the output adds; stops the
// run before anything is written.
class ColumnNameError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace waldci::batch
