#include <gtest/gtest.h>

#include "BatchErrors.h"
#include "BatchRun.h"
#include "MemoryStreams.h"

namespace waldci::engine {
namespace {

using csv::MemorySource;
using csv::StringSink;

struct RunResult {
  RunReport report;
  std::string output;
  std::string messages;
};

RunResult runOn(std::string_view input, const RunOptions& options = {}) {
  MemorySource source(input, 7);
  StringSink output;
  StringSink messages;
  RunResult result;
  result.report = RunBatch(source, output, messages, options);
  result.output = output.text;
  result.messages = messages.text;
  return result;
}

TEST(RunBatch, ReportsTheDelimiterItFoundAndWrote) {
  const RunResult semicolons = runOn("level;sample_size;observed_number\n95;200;56\n");
  EXPECT_EQ(semicolons.report.delimiter, ';');
  EXPECT_EQ(semicolons.report.status, 0);
  EXPECT_EQ(semicolons.output,
            "level;sample_size;observed_number;outcome;proportion;lower;upper;reliability;"
            "message;note\n95;200;56;computed;28.00;21.78;34.22;6.22;;\n");
  EXPECT_EQ(semicolons.messages, "");

  EXPECT_EQ(runOn("").report.delimiter, ',');
  RunOptions tabs;
  tabs.delimiter = '\t';
  EXPECT_EQ(runOn("level\tsample_size\tobserved_number\n", tabs).report.delimiter, '\t');
}

TEST(RunBatch, ASkippedRecordMakesTheStatusOne) {
  const RunResult skipped = runOn("sample_size,observed_number,level\n200,56\n200,56,95\n");
  EXPECT_EQ(skipped.report.status, 1);
  EXPECT_EQ(skipped.messages,
            "waldci-batch: 2 records: 1 computed, 1 skipped\n"
            "  1 skipped: wrong number of fields (line 2)\n");
}

TEST(RunBatch, DecimalCommasInACommaFileStopTheRunInTheFacesWords) {
  RunOptions options;
  options.reading.mark = DecimalMark::Comma;
  options.spelling = OptionSpelling::Keyword;
  try {
    runOn("sample_size,observed_number,level\n", options);
    FAIL() << "no SetupError";
  } catch (const SetupError& error) {
    EXPECT_STREQ(error.what(),
                 "decimal_comma needs another delimiter than ',', as the decimals would be "
                 "split; give delimiter=';' (or tab) if the file has one");
  }
}

}  // namespace
}  // namespace waldci::engine
