#pragma once

#include <optional>
#include <string>
#include <vector>

#include "CompareMethods.h"

namespace waldci::batch {

struct BatchOptions {
  bool help = false;
  bool version = false;
  bool exact = false;
  bool lines = false;
  std::optional<char> delimiter;  // taken from the header line when not given
  std::vector<CompareMethod> compare;
  unsigned jobs = 0;      // 0: as many as the cores
  std::string inputPath;  // empty for standard input
};

// The longest --jobs taken.
inline constexpr unsigned kMaxJobs = 256;

// Reads the command line with getopt_long, in GNU style. Raises
// UsageError for an unknown option, a missing or bad option value, a second
// input file, or --lines together with --exact or --compare.
BatchOptions ParseOptions(int argc, char* argv[]);

}  // namespace waldci::batch
