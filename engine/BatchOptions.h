#pragma once

#include <optional>
#include <string>
#include <vector>

#include "CompareMethods.h"
#include "RowResult.h"

namespace waldci::engine {

// The most threads a run is given (--jobs), in every face that takes a number of them.
inline constexpr unsigned kMaxJobs = 256;

struct BatchOptions {
  bool help = false;
  bool version = false;
  bool exact = false;
  bool lines = false;
  ReadingRules reading;  // --as-typed, --decimal-comma
  bool spreadsheetSafe = false;
  std::string prefix;             // before the names of the added columns
  std::optional<char> delimiter;  // taken from the header line when not given
  std::vector<CompareMethod> compare;
  unsigned jobs = 0;       // 0: as many as the cores
  std::string inputPath;   // empty for standard input
  std::string outputPath;  // empty for standard output
};

}  // namespace waldci::engine
