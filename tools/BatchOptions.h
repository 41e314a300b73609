#pragma once

#include <span>
#include <string>
#include <string_view>

namespace waldci::batch {

struct BatchOptions {
  bool help = false;
  bool exact = false;
  bool lines = false;
  std::string inputPath;  // empty for standard input
};

// Reads the arguments after the program name. Raises UsageError for an
// unknown option, a second input file or --exact together with --lines.
BatchOptions ParseOptions(std::span<const std::string_view> arguments);

// What --help prints.
std::string_view HelpText();

}  // namespace waldci::batch
