#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "CsvRecordReader.h"

namespace waldci::engine {

// Where the three columns the calculation needs stand in the input, and the
// header as given, whose other columns are copied through.
struct HeaderLayout {
  static constexpr std::size_t kMaxColumns = 4096;

  std::vector<std::string> names;  // every header field, as given
  std::size_t sampleSize = 0;
  std::size_t observedNumber = 0;
  std::size_t level = 0;

  std::size_t fieldCount() const { return names.size(); }
};

// The names of the three columns, as the output of an empty input shows them.
inline constexpr std::string_view kSampleSizeColumn = "sample_size";
inline constexpr std::string_view kObservedNumberColumn = "observed_number";
inline constexpr std::string_view kLevelColumn = "level";

// Whether two column names are the same, ignoring case and blanks around
// them.
bool SameColumnName(std::string_view a, std::string_view b);

// The delimiter of a first line: the first of comma, semicolon and tab with
// which it names the three columns; failing that, the one that splits it
// into the most fields (comma when none does), so that the header error
// names what is missing.
char DetectDelimiter(std::string_view firstLine);

// Reads the header from the record the reader has just read: the three
// columns by name, ignoring case and surrounding blanks, in any order.
// Raises HeaderError when one is missing or named twice, or when there are
// more than kMaxColumns.
HeaderLayout ReadHeader(const csv::CsvRecordReader& header);

}  // namespace waldci::engine
