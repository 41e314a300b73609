// waldci-batch: the window's calculation for every row of a CSV file.
#include <cstdio>
#include <string>
#include <string_view>

#include "BatchErrors.h"
#include "BatchOptions.h"
#include "BatchRun.h"
#include "HelpText.h"
#include "InputSource.h"
#include "OutputStream.h"
#include "StandardStreams.h"

using namespace waldci::batch;

namespace {

constexpr int kUsageOrInputStatus = 2;

int fail(const std::string& message) {
  std::fprintf(stderr, "waldci-batch: %s\n", message.c_str());
  return kUsageOrInputStatus;
}

// Writes a text of its own, such as the help, to standard output.
int show(std::string_view text) {
  try {
    WriteText(stdout, text);
    FinishOutput(stdout);
  } catch (const OutputError& error) {
    return fail(error.what());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  UseBinaryStandardStreams();
  UseFullBuffering(stdout);
  BatchOptions options;
  try {
    options = ParseOptions(argc, argv);
  } catch (const UsageError& error) {
    fail(error.what());
    std::fputs("Try 'waldci-batch --help' for more information.\n", stderr);
    return kUsageOrInputStatus;
  }
  if (options.help) return show(HelpText());
  if (options.version) return show(VersionText());

  try {
    InputSource input(options.inputPath);
    return RunBatch(input, stdout, stderr, options);
  } catch (const HeaderError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return kUsageOrInputStatus;
  } catch (const BatchError& error) {
    return fail(error.what());
  }
}
