#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace waldci::batch {

// Base of the errors that stop the whole run (exit status 2).
class BatchError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raised for a command line the tool does not understand.
class UsageError : public BatchError {
 public:
  using BatchError::BatchError;
};

// Raised when the input can't be opened or read; the message says why.
class InputError : public BatchError {
 public:
  using BatchError::BatchError;
};

// Raised when the output can't be written, e.g. on a full disk.
class OutputError : public BatchError {
 public:
  using BatchError::BatchError;
};

// An error tied to one line of the input, reported as "line N: <reason>".
class LineError : public std::runtime_error {
 public:
  LineError(std::int64_t line, const std::string& reason)
      : std::runtime_error("line " + std::to_string(line) + ": " + reason), line_(line) {}
  std::int64_t line() const noexcept { return line_; }

 private:
  std::int64_t line_;
};

// Raised by the record reader for a record with broken quoting or one that is
// too long, after it has skipped past that record; reading can go on.
class CsvFormatError : public LineError {
 public:
  using LineError::LineError;
};

// Raised when the first record is not the expected header; stops the run.
class HeaderError : public LineError {
 public:
  using LineError::LineError;
};

}  // namespace waldci::batch
