#pragma once

#include <stdexcept>

namespace waldci::csv {

// Raised when the input can't be opened or read; the message says why.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raised when the output can't be written, e.g. on a full disk.
class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace waldci::csv
