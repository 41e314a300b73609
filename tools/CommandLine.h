#pragma once

#include <stdexcept>
#include <string>

#include "RunOptions.h"

namespace waldci::cli {

// Raised for a command line the tool does not understand.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the command line asks for: the run's options, and what only a command
// line has.
struct CommandLine {
  bool help = false;
  bool version = false;
  std::string inputPath;   // empty for standard input
  std::string outputPath;  // empty for standard output
  engine::RunOptions run;
};

// Reads the command line with getopt_long, in GNU style: the run's options
// by the engine's names (OptionWords), with -d, -j and -t for --delimiter,
// --jobs and --delimiter tab. Raises UsageError for an unknown option, a
// missing or bad option value, a second input file, or options that do not
// go together.
CommandLine ParseCommandLine(int argc, char* argv[]);

}  // namespace waldci::cli
