// waldci-batch: the window's calculation for every row of a CSV file.
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "BatchRun.h"
#include "CommandLine.h"
#include "FileSink.h"
#include "FileSource.h"
#include "HelpText.h"
#include "OutputFile.h"
#include "ProgramMessage.h"
#include "StandardStreams.h"
#include "StreamErrors.h"

using namespace waldci::cli;
using namespace waldci::engine;
using waldci::csv::FileSink;

namespace {

constexpr int kUsageOrInputStatus = 2;

int fail(const std::string& message) {
  std::fprintf(stderr, "%s\n", ProgramMessage(message).c_str());
  return kUsageOrInputStatus;
}

// Writes a text of its own, such as the help, to standard output.
int show(std::string_view text) {
  try {
    FileSink output(stdout);
    output.write(text);
    output.flush();
  } catch (const waldci::csv::OutputError& error) {
    return fail(error.what());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  UseBinaryStandardStreams();
  UseFullBuffering(stdout);
  CommandLine command;
  try {
    command = ParseCommandLine(argc, argv);
  } catch (const UsageError& error) {
    fail(error.what());
    std::fputs("Try 'waldci-batch --help' for more information.\n", stderr);
    return kUsageOrInputStatus;
  }
  if (command.help) return show(HelpText());
  if (command.version) return show(VersionText());

  try {
    waldci::csv::FileSource input(command.inputPath);
    std::optional<OutputFile> file;
    if (!command.outputPath.empty()) file.emplace(command.outputPath, input.descriptor());
    FileSink output(file ? file->stream() : stdout);
    StandardErrorSink reports;
    const int status = RunBatch(input, output, reports, command.run).status;
    if (file) file->commit();
    return status;
  } catch (const std::exception& error) {
    // A header that is not one, the input or the output failed, or the work
    // on a row, such as when memory ran out. What was written to standard
    // output stays; a file named with -o is left as it was.
    return fail(error.what());
  }
}
