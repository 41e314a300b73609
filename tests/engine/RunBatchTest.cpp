/*
 * Runs whole tables through RunBatch in memory and compares the output, the messages and the
 * report. runOn carries each input through a source and two sinks, so a test needs only the text
 * and the options. The header decides whether rows are intervals or plans, and the options are
 * checked against that kind. A setup that cannot work raises SetupError instead of giving a
 * report.
 */
#include <gtest/gtest.h>

#include "BatchErrors.h"
#include "BatchRun.h"
#include "MemoryStreams.h"

namespace waldci::engine {
namespace {

using csv::MemorySource;
using csv::StringSink;

// The three results of a run, copied out of the sinks so that they outlast them.
struct RunResult {
  RunReport report;
  std::string output;
  std::string messages;
};

RunResult runOn(std::string_view input, const RunOptions& options = {}) {
  MemorySource source(input, 7);
  // The table and the messages go to separate sinks, so each can be compared exactly.
  StringSink output;
  StringSink messages;
  RunResult result;
  result.report = RunBatch(source, output, messages, options);
  result.output = output.text;
  result.messages = messages.text;
  return result;
}

TEST(RunBatch, ReportsTheDelimiterItFoundAndWrote) {
  // No delimiter is set, so the semicolon has to be found in the input. The bounds follow from the
  // proportion and the reliability: 56 of 200 is 28.00, and 28.00 less and plus 6.22 gives 21.78
  // and 34.22. The last two fields, message and note, are empty.
  const RunResult semicolons = runOn("level;sample_size;observed_number\n95;200;56\n");
  EXPECT_EQ(semicolons.report.delimiter, ';');
  EXPECT_EQ(semicolons.report.status, 0);
  EXPECT_EQ(semicolons.output,
            "level;sample_size;observed_number;outcome;proportion;lower;upper;reliability;"
            "message;note\n95;200;56;computed;28.00;21.78;34.22;6.22;;\n");
  EXPECT_EQ(semicolons.messages, "");

  // An empty input has nothing to detect a delimiter from, and the report says comma.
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
    // The header alone is enough to stop the run: its commas are the delimiter, and no data row is
    // needed.
    runOn("sample_size,observed_number,level\n", options);
    FAIL() << "no SetupError";
  } catch (const SetupError& error) {
    EXPECT_STREQ(error.what(),
                 "decimal_comma needs another delimiter than ',', as the decimals would be "
                 "split; give delimiter=';' (or tab) if the file has one");
  }
}

// A margin in the header makes the rows plans, whatever else it names but
// the three columns of intervals; the columns left out take their defaults.
TEST(RunBatch, TellsPlansFromIntervalsByTheHeader) {
  // "Margin " is recognized despite its capital and its space, yet the header is written back as
  // it was, in quotes. 3% and 0.03 are the same margin: with z about 1.96 and a proportion of 0.5,
  // 0.9604 / 0.0009 is about 1067.1, rounded up to 1068.
  const RunResult plans = runOn("Margin ; id\n3%;a\n0.03;b\n");
  EXPECT_EQ(plans.output,
            "\"Margin \";\" id\";outcome;sample_size;message\n3%;a;computed;1068;\n"
            "0.03;b;computed;1068;\n");
  EXPECT_EQ(plans.report.delimiter, ';');
  EXPECT_EQ(plans.report.kind, TableKind::Plans);
  // With the three columns, a margin of its own is copied through.
  const RunResult intervals = runOn("margin,sample_size,observed_number,level\nx,200,56,95\n");
  EXPECT_EQ(intervals.output,
            "margin,sample_size,observed_number,level,outcome,proportion,lower,upper,"
            "reliability,message,note\nx,200,56,95,computed,28.00,21.78,34.22,6.22,,\n");
  EXPECT_EQ(intervals.report.kind, TableKind::Intervals);
}

TEST(RunBatch, PlansNameEveryValueAtFaultAndCountThem) {
  // The first row leaves its population empty and is still computed. The second has a fault in
  // each of its four values, and its message names them all.
  const RunResult plans = runOn(
      "margin,level,proportion,population\n"
      "0.03,99,0.5,\n"
      "5,97.5,0,12.5\n"
      "0.03,95,0.5,0\n");
  EXPECT_EQ(plans.output,
            "margin,level,proportion,population,outcome,sample_size,message\n"
            "0.03,99,0.5,,computed,1844,\n"
            "5,97.5,0,12.5,not-computed,,\"level '97.5' has no tabled z: only 90, 95 and 99 "
            "have one; margin '5' is not a fraction below 1 (for percent, write it with %) and "
            "proportion '0' is not above 0 and below 100 % and population '12.5' is not a whole "
            "number\"\n"
            "0.03,95,0.5,0,not-computed,,\"population '0' is not from 1 to 2^53\"\n");
  EXPECT_EQ(plans.report.status, 0);
  EXPECT_EQ(plans.messages,
            "waldci-batch: 3 records: 1 computed, 2 not-computed\n"
            "  1 not-computed: level has no tabled z (line 3)\n"
            "  1 not-computed: margin is not a fraction below 1 (line 3)\n"
            "  1 not-computed: proportion is not above 0 and below 100 % (line 3)\n"
            "  1 not-computed: population is not from 1 to 2^53 (line 4)\n"
            "  1 not-computed: population is not a whole number (line 3)\n");
}

TEST(RunBatch, PlansRefuseTheIntervalsOptionsBeforeWriting) {
  RunOptions options;
  options.exact = true;
  EXPECT_THROW(runOn("margin\n3%\n", options), SetupError);
  // Starts over from the defaults, as exact would stop this run too.
  options = {};
  // The input has an outcome column of its own, which is copied through with its x beside
  // plan_outcome.
  options.prefix = "plan_";
  EXPECT_EQ(runOn("margin,outcome\n3%,x\n", options).output,
            "margin,outcome,plan_outcome,plan_sample_size,plan_message\n3%,x,computed,1068,\n");
}

TEST(RunBatch, SaysWhenTheComparedBoundsAreOneSided) {
  RunOptions options;
  options.compare = {CompareMethod::ClopperPearson};
  options.alternative = Alternative::Greater;
  // Both entries are below their minimums, so the normal interval's columns stay empty, but the
  // compared method still gives its bounds. The table writes the trivial upper bound as 100, in
  // percent, where the remark says 1.
  const RunResult greater = runOn("sample_size,observed_number,level\n10,0,95\n", options);
  EXPECT_EQ(greater.output,
            "sample_size,observed_number,level,outcome,proportion,lower,upper,reliability,"
            "message,note,clopper_pearson_lower,clopper_pearson_upper\n"
            "10,0,95,not-computed,,,,,\"sample size 10 is below the minimum of 24 and observed "
            "number 0 is below the minimum of 14\",,0,100\n");
  // Only the first line is compared: the remark comes before anything else in the messages.
  EXPECT_EQ(greater.messages.substr(0, greater.messages.find('\n')),
            "waldci-batch: --alternative greater: the compared intervals are one-sided, lower "
            "bounds (the upper are 1); the normal interval has no one-sided form: its columns "
            "stay two-sided");
}

}  // namespace
}  // namespace waldci::engine
