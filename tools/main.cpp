// waldci-batch: the window's calculation for every row of a CSV file.
#include <cstdio>
#include <string>
#include <string_view>

#include "BatchErrors.h"
#include "BatchOptions.h"
#include "BatchRun.h"
#include "InputFile.h"
#include "OutputStream.h"
#include "StandardStreams.h"

using namespace waldci::batch;

namespace {

constexpr int kUsageOrInputStatus = 2;

int fail(const std::string& message) {
  std::fprintf(stderr, "waldci-batch: %s\n", message.c_str());
  return kUsageOrInputStatus;
}

}  // namespace

int main(int argc, char** argv) {
  UseBinaryStandardStreams();
  UseLargeBuffer(stdout);
  BatchOptions options;
  try {
    options = ParseOptions(argc, argv);
  } catch (const UsageError& error) {
    fail(error.what());
    std::fputs("Try 'waldci-batch --help' for more information.\n", stderr);
    return kUsageOrInputStatus;
  }
  if (options.help) {
    const std::string_view help = HelpText();
    std::fwrite(help.data(), 1, help.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : kUsageOrInputStatus;
  }

  try {
    InputFile input(options.inputPath);
    try {
      return RunBatch(input.stream(), stdout, stderr, options);
    } catch (const InputError& error) {
      return fail("cannot read " + input.displayName() + ": " + error.what());
    }
  } catch (const HeaderError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return kUsageOrInputStatus;
  } catch (const BatchError& error) {
    return fail(error.what());
  }
}
