#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CsvRecordReader.h"

namespace waldci::engine {

// What a table's rows are: samples whose intervals to compute, or plans
// whose sample sizes to find.
enum class TableKind : std::uint8_t { Intervals, Plans };

// Where the columns the calculation needs stand in the input, and the header
// as given, whose other columns are copied through.
struct HeaderLayout {
  static constexpr std::size_t kMaxColumns = 4096;

  std::vector<std::string> names;  // every header field, as given
  TableKind kind = TableKind::Intervals;
  // Intervals: all three. Plans: the level where given.
  std::size_t sampleSize = 0;
  std::size_t observedNumber = 0;
  std::optional<std::size_t> level;
  // Plans: the margin always, the others where given.
  std::size_t margin = 0;
  std::optional<std::size_t> proportion;
  std::optional<std::size_t> population;

  std::size_t fieldCount() const { return names.size(); }
};

// The names of the three columns, as the output of an empty input shows them.
inline constexpr std::string_view kSampleSizeColumn = "sample_size";
inline constexpr std::string_view kObservedNumberColumn = "observed_number";
inline constexpr std::string_view kLevelColumn = "level";
// The columns of a plan: the margin, which makes a table one of plans, and
// the level, proportion and population, each its default where left out.
inline constexpr std::string_view kMarginColumn = "margin";
inline constexpr std::string_view kProportionColumn = "proportion";
inline constexpr std::string_view kPopulationColumn = "population";

// Whether two column names are the same, ignoring case and blanks around
// them.
bool SameColumnName(std::string_view a, std::string_view b);

// The delimiter of a first line: the first of comma, semicolon and tab with
// which it names the three columns of intervals or the margin of plans;
// failing that, the one that splits it into the most fields (comma when none
// does), so that the header error names what is missing.
char DetectDelimiter(std::string_view firstLine);

// Reads the header from the record the reader has just read: intervals where
// it names the three columns, plans where it names the margin, each column
// by name, ignoring case and surrounding blanks, in any order. Raises
// HeaderError when a column of its kind is missing or named twice, or when
// there are more than kMaxColumns.
HeaderLayout ReadHeader(const csv::CsvRecordReader& header);

}  // namespace waldci::engine
