// The CSV grammar through both of its users: the record reader on the whole
// input, and the chunk splitter finding where records end while the input
// comes in pieces of any size. Both must see the same records, on the same
// lines, with the same problems.
#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "CsvProblem.h"
#include "RecordsBothWays.h"

namespace waldci::csv::testing {
namespace {

using Fields = std::vector<std::string>;

// One input with what both ways of reading must give. The delimiter stands last, so that cases
// with a comma leave it out.
struct GrammarCase {
  const char* name;
  std::string input;
  std::vector<SeenRecord> records;
  char delimiter = ',';
};

SeenRecord record(std::int64_t line, Fields fields) {
  return {line, CsvProblem::None, std::move(fields)};
}

// For a quoting problem, fieldsBefore holds just the fields completed before it: x,"a"b,c gives
// {"x"}. A record that is only too long keeps all its fields, as RecordTooLong shows.
SeenRecord spoilt(std::int64_t line, CsvProblem problem, Fields fieldsBefore) {
  return {line, problem, std::move(fieldsBefore)};
}

// Exactly at the limit, so it is still a good record; RecordTooLong puts "y,z" behind it and goes
// over by three bytes.
const std::string kLongest(kMaxRecordBytes, 'x');
// Longer than the splitter can hold in its buffer: it passes the record over.
const std::string kBeyondBuffer(kMaxRecordBytes + (std::size_t{512} << 10), 'x');

// Built once: the cases hold megabytes, which the tests only look at.
const std::vector<GrammarCase>& grammarCases() {
  using P = CsvProblem;
  static const std::vector<GrammarCase> cases = {
      {"Plain", "a,b\nc,d\n", {record(1, {"a", "b"}), record(2, {"c", "d"})}},
      {"NoLineEndAtTheEnd", "a,b\nc,d", {record(1, {"a", "b"}), record(2, {"c", "d"})}},
      {"CrLf", "a,b\r\nc,d\r\n", {record(1, {"a", "b"}), record(2, {"c", "d"})}},
      {"CrAloneIsText", "a\rb,c\n", {record(1, {"a\rb", "c"})}},
      {"CrBeforeTheEnd", "a,b\r", {record(1, {"a", "b\r"})}},
      {"CrAloneAtTheEnd", "a\n\r", {record(1, {"a"}), record(2, {"\r"})}},
      {"EmptyLines", "\n\r\na\n\n\r\nb\n\n", {record(3, {"a"}), record(6, {"b"})}},
      {"OnlyEmptyLines", "\n\r\n\n", {}},
      {"EmptyInput", "", {}},
      {"CrCrLfAtRecordStart", "\r\r\nx\n", {record(1, {"\r"}), record(2, {"x"})}},
      {"DelimiterAtLineEnd", "a,\r\nb,\n", {record(1, {"a", ""}), record(2, {"b", ""})}},
      {"DelimiterAtTheEnd", "a,", {record(1, {"a", ""})}},
      {"EmptyFields", ",,\n", {record(1, {"", "", ""})}},
      {"OtherDelimiter", "a;b,c\n", {record(1, {"a", "b,c"})}, ';'},
      {"TabDelimiter", "a\tb c\n", {record(1, {"a", "b c"})}, '\t'},
      {"QuotedDelimiterLineBreakAndDoubledQuote",
       "\"a,b\",\"c\nd\",\"e\"\"f\"\"\"\nx\n",
       {record(1, {"a,b", "c\nd", "e\"f\""}), record(3, {"x"})}},
      {"QuotedCrLf", "\"a\r\nb\"\r\nz\n", {record(1, {"a\r\nb"}), record(3, {"z"})}},
      {"ClosingQuoteThenCrLf", "\"a\"\r\nb\n", {record(1, {"a"}), record(2, {"b"})}},
      {"ClosingQuoteAtTheEnd", "\"a\"", {record(1, {"a"})}},
      {"EmptyQuoted", "\"\",\"\"\n", {record(1, {"", ""})}},
      {"OnlyDoubledQuotes", "\"\"\"\"\"\"\n", {record(1, {"\"\""})}},
      {"QuotedFieldAfterUnquoted",
       "a,\"b\nc\",d\ne\n",
       {record(1, {"a", "b\nc", "d"}), record(3, {"e"})}},
      {"LinesAfterQuotedLineBreaks",
       "\"1\n2\n3\",x\ny\n",
       {record(1, {"1\n2\n3", "x"}), record(4, {"y"})}},
      {"QuoteInUnquotedField",
       "a,b\"c,d\ne\n",
       {spoilt(1, P::QuoteInUnquotedField, {"a"}), record(2, {"e"})}},
      {"QuoteAfterCrAtRecordStart",
       "\r\"a\"\nb\n",
       {spoilt(1, P::QuoteInUnquotedField, {}), record(2, {"b"})}},
      {"TextAfterClosingQuote",
       "x,\"a\"b,c\nd\n",
       {spoilt(1, P::TextAfterQuote, {"x"}), record(2, {"d"})}},
      {"TextAfterClosingQuoteAndCr",
       "\"a\"\rb\nc\n",
       {spoilt(1, P::TextAfterQuote, {}), record(2, {"c"})}},
      {"CrAfterClosingQuoteAtTheEnd", "x,\"a\"\r", {spoilt(1, P::TextAfterQuote, {"x"})}},
      {"SpoiltRecordKeepsItsQuotedLineBreaks",
       "\"a\nb\"x\"\nc\n",
       {spoilt(1, P::TextAfterQuote, {}), record(3, {"c"})}},
      {"UnclosedQuote", "a\n\"b,c\nd\n", {record(1, {"a"}), spoilt(2, P::UnclosedQuote, {})}},
      {"UnclosedQuoteAfterFields", "a,b,\"c", {spoilt(1, P::UnclosedQuote, {"a", "b"})}},
      // The limit counts the record's bytes without its line end.
      {"LongestRecord", kLongest + "\r\nb\n", {record(1, {kLongest}), record(2, {"b"})}},
      {"RecordTooLong",
       "a\n" + kLongest + "y,z\nb\n",
       {record(1, {"a"}), spoilt(2, P::RecordTooLong, {kLongest + "y", "z"}), record(3, {"b"})}},
      {"RecordTooLongToHold",
       "a\n" + kBeyondBuffer + ",z\nb\n",
       {record(1, {"a"}), spoilt(2, P::RecordTooLong, {kBeyondBuffer, "z"}), record(3, {"b"})}},
      {"RecordTooLongToHoldAtTheEnd",
       "a\n" + kBeyondBuffer,
       {record(1, {"a"}), spoilt(2, P::RecordTooLong, {kBeyondBuffer})}},
      {"LineFeedsInARecordTooLongToHold",
       "\"" + std::string(kBeyondBuffer.size(), '\n') + "\"\nb\n",
       {spoilt(1, P::RecordTooLong, {std::string(kBeyondBuffer.size(), '\n')}),
        record(static_cast<std::int64_t>(kBeyondBuffer.size()) + 2, {"b"})}},
      // A problem in a record too long to hold is the one reported.
      {"QuoteInUnquotedFieldOfARecordTooLong",
       "a\"" + kBeyondBuffer + "\nb\n",
       {spoilt(1, P::QuoteInUnquotedField, {}), record(2, {"b"})}},
      {"UnclosedQuoteOfARecordTooLong",
       "a,\"" + kBeyondBuffer + "\n\n",
       {spoilt(1, P::UnclosedQuote, {"a"})}},
      {"TextAfterQuoteAtTheEndOfARecordTooLong",
       "\"" + kBeyondBuffer + "\"\r",
       {spoilt(1, P::TextAfterQuote, {})}},
      {"QuotedRecordTooLongClosedAtTheEnd",
       "\"" + kBeyondBuffer + "\"",
       {spoilt(1, P::RecordTooLong, {kBeyondBuffer})}},
  };
  return cases;
}

// The parameter is an index into grammarCases() and not a case, so that no test parameter copies
// or prints megabytes.
class CsvGrammar : public ::testing::TestWithParam<std::size_t> {};

TEST_P(CsvGrammar, ReaderAndSplitterSeeTheSameRecords) {
  const GrammarCase& c = grammarCases()[GetParam()];
  // An assertion that ends the test, since the split readings below pass their chunks to the same
  // reader and would fail for the same reason.
  ASSERT_TRUE(SameRecords(ReadWhole(c.input, c.delimiter), c.records))
      << ::testing::PrintToString(ReadWhole(c.input, c.delimiter));

  // No limit from the source: each read gets as much as it asks for, as far as input is left.
  constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();
  for (const std::size_t feedBytes :
       {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, std::size_t{4096}, kAll}) {
    // Byte by byte, a megabyte takes long under the sanitizers and adds nothing.
    if (feedBytes < 4096 && c.input.size() > 4096) continue;
    // 0 makes ReadSplit ask for single records; 1 and 64 ask for chunks of that size.
    for (const std::size_t chunkBytes : {std::size_t{0}, std::size_t{1}, std::size_t{64}}) {
      const SplitReading split = ReadSplit(c.input, c.delimiter, feedBytes, chunkBytes);
      // A record the splitter passed over has no fields, and SameRecords then checks its line and
      // problem alone. The long fields expected in such cases bind just the whole reading above.
      EXPECT_TRUE(SameRecords(split.records, c.records))
          << "fed " << feedBytes << " bytes at a time, chunks of " << chunkBytes
          << " bytes: " << ::testing::PrintToString(split.records);
      // Asked for single records, the splitter may not join two; a chunk without any record is
      // allowed.
      if (chunkBytes == 0) {
        EXPECT_LE(split.mostRecordsInAChunk, 1u) << "fed " << feedBytes << " bytes at a time";
      }
    }
  }
}

// Runs over every index, so a new case needs only its row in the table. Its name becomes part of
// the test's name, so it must be unique and made of characters GoogleTest takes, such as letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Inputs, CsvGrammar,
                         ::testing::Range<std::size_t>(0, grammarCases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::string(grammarCases()[info.param].name);
                         });

}  // namespace
}  // namespace waldci::csv::testing
