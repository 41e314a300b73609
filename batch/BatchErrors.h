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

}  // namespace waldci::batch
