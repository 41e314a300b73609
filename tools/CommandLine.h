#pragma once

#include <stdexcept>

#include "BatchOptions.h"

namespace waldci::cli {

// Raised for a command line the tool does not understand.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the command line with getopt_long, in GNU style. Raises
// UsageError for an unknown option, a missing or bad option value, a second
// input file, or --lines together with --exact or --compare.
engine::BatchOptions ParseOptions(int argc, char* argv[]);

}  // namespace waldci::cli
