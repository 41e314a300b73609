#pragma once

#include <cstddef>
#include <string_view>

namespace waldci::csv {

// The longest record taken, counted in bytes of the input without its line
// end: a longer one is a problem, which bounds the memory a record can take.
inline constexpr std::size_t kMaxRecordBytes = std::size_t{1} << 20;

// What spoils a record. After a quote inside an unquoted field or text after
// a closing quote the record ends at the next line feed.
enum class CsvProblem {
  None,
  QuoteInUnquotedField,
  TextAfterQuote,
  UnclosedQuote,  // the input ends inside a quoted field
  RecordTooLong,  // longer than kMaxRecordBytes
};

// The problem in words, for messages: "quote inside an unquoted field".
std::string_view CsvProblemText(CsvProblem problem);

}  // namespace waldci::csv
