#pragma once

#include <string>
#include <string_view>

namespace waldci::batch {

struct BatchOptions {
  bool help = false;
  bool exact = false;
  bool lines = false;
  std::string inputPath;  // empty for standard input
};

// Reads the command line with getopt_long, in GNU style. Raises
// UsageError for an unknown option, a second input file or --exact together
// with --lines.
BatchOptions ParseOptions(int argc, char* argv[]);

// What --help prints.
std::string_view HelpText();

}  // namespace waldci::batch
