#pragma once

#include <stdexcept>
#include <string>

namespace waldci {

// Base of every error the program raises itself. Carries the text the user
// reads and the name of its kind, which the start-up error box shows.
class Error : public std::runtime_error {
 public:
  Error(const char* kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  const char* kind() const noexcept { return kind_; }

 private:
  const char* kind_;
};

// Raised by Extended for an operation without a defined result, such as the
// square root of a negative number.
class InvalidOperationError : public Error {
 public:
  static constexpr const char* kMessage = "Invalid floating point operation";
  InvalidOperationError() : Error("InvalidOperationError", kMessage) {}
};

// Raised by Extended for a division of a non-zero number by zero.
class DivisionByZeroError : public Error {
 public:
  DivisionByZeroError() : Error("DivisionByZeroError", "Floating point division by zero") {}
};

// Raised by Extended and the six-byte narrowing for a result beyond the format.
class OverflowError : public Error {
 public:
  OverflowError() : Error("OverflowError", "Floating point overflow") {}
};

// Raised when a confidence level has no critical value in the level table.
class UnknownLevelError : public Error {
 public:
  explicit UnknownLevelError(int level)
      : Error("UnknownLevelError",
              "No critical value for confidence level " + std::to_string(level)) {}
};

}  // namespace waldci
