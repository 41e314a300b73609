/*
 * Works out which delimiter a table uses and which of its columns hold the values to read.
 * DetectDelimiter tries each candidate on the first line, and ReadHeader turns the header record
 * into a HeaderLayout. Both go through findColumns, so a delimiter is judged by the same name
 * matching that later places the columns. findColumns only notes places and repeats; planLayout
 * and intervalLayout decide which are errors for their kind of table.
 */
#include "HeaderLayout.h"

#include <array>
#include <optional>

#include "BatchErrors.h"

namespace waldci::engine {

namespace {

// Every column the engine reads, at the places of Column.
constexpr std::array<std::string_view, 6> kColumns = {kSampleSizeColumn, kObservedNumberColumn,
                                                      kLevelColumn,      kMarginColumn,
                                                      kProportionColumn, kPopulationColumn};
// Unscoped, so that a value indexes kColumns and the arrays of FoundColumns without a cast.
enum Column : std::size_t { SampleSize, ObservedNumber, Level, Margin, Proportion, Population };

// The columns each kind of table reads.
constexpr std::array<Column, 3> kIntervalColumns = {SampleSize, ObservedNumber, Level};
constexpr std::array<Column, 4> kPlanColumns = {Margin, Level, Proportion, Population};

// Gives a view into `text`; blanks and tabs alone give an empty one. For " level" the first place
// is 1 and the last 5, so the length is 5 - 1 + 1 = 5.
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

char lowerCase(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Where each known column stands, where found, and which are named twice.
struct FoundColumns {
  std::array<std::optional<std::size_t>, kColumns.size()> at;
  std::array<bool, kColumns.size()> twice{};

  // Tests that the places exist, not their values, so a column at place 0 counts as found.
  bool intervals() const { return at[SampleSize] && at[ObservedNumber] && at[Level]; }
  bool plans() const { return at[Margin].has_value(); }
};

}  // namespace

bool SameColumnName(std::string_view a, std::string_view b) {
  a = trimmed(a);
  b = trimmed(b);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowerCase(a[i]) != lowerCase(b[i])) return false;
  }
  return true;
}

namespace {

FoundColumns findColumns(const csv::CsvRecordReader& record) {
  FoundColumns found;
  const std::size_t stored = std::min(record.fieldCount(), HeaderLayout::kMaxColumns);
  for (std::size_t i = 0; i < stored; ++i) {
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
      if (!SameColumnName(record.field(i), kColumns[c])) continue;
      // The repeat is tested before the place is stored; the other way round, a column's first
      // appearance would count as its second.
      if (found.at[c]) found.twice[c] = true;
      if (!found.at[c]) found.at[c] = i;
    }
  }
  return found;
}

// Raises HeaderError for the first of `columns` named twice.
template <std::size_t Count>
void refuseTwice(const FoundColumns& found, const std::array<Column, Count>& columns,
                 std::int64_t line) {
  for (const Column c : columns) {
    if (found.twice[c]) {
      throw HeaderError(line, "the header names the column " + std::string(kColumns[c]) + " twice");
    }
  }
}

// Needs found.plans() to hold, as the margin's place is taken without a test.
HeaderLayout planLayout(const FoundColumns& found, std::int64_t line) {
  refuseTwice(found, kPlanColumns, line);
  HeaderLayout layout;
  layout.kind = TableKind::Plans;
  layout.margin = *found.at[Margin];
  layout.level = found.at[Level];
  layout.proportion = found.at[Proportion];
  layout.population = found.at[Population];
  return layout;
}

HeaderLayout intervalLayout(const FoundColumns& found, std::int64_t line) {
  refuseTwice(found, kIntervalColumns, line);
  std::string missing;
  // Gathers every missing name before raising, so that one message lists them all; after it, the
  // places can be dereferenced.
  for (const Column c : kIntervalColumns) {
    if (found.at[c]) continue;
    if (!missing.empty()) missing += ", ";
    missing += kColumns[c];
  }
  if (!missing.empty()) {
    throw HeaderError(line,
                      "expected a header with the columns sample_size, observed_number and level "
                      "(in any order, any case), or margin for sample sizes to plan; missing: " +
                          missing);
  }
  HeaderLayout layout;
  layout.sampleSize = *found.at[SampleSize];
  layout.observedNumber = *found.at[ObservedNumber];
  layout.level = found.at[Level];
  return layout;
}

}  // namespace

char DetectDelimiter(std::string_view firstLine) {
  char mostFields = ',';
  std::size_t most = 1;
  for (const char delimiter : {',', ';', '\t'}) {
    csv::CsvRecordReader reader(delimiter, HeaderLayout::kMaxColumns);
    reader.start(firstLine, 1);
    if (reader.next() != csv::CsvRecordReader::Status::Record) continue;
    const FoundColumns found = findColumns(reader);
    if (found.intervals() || found.plans()) return delimiter;
    // Strictly more fields are needed to take the lead, so a tie keeps the earlier delimiter.
    // "a;b;c" is one field with a comma and three with a semicolon, which wins with no known name
    // found.
    if (reader.fieldCount() > most) {
      most = reader.fieldCount();
      mostFields = delimiter;
    }
  }
  return mostFields;
}

HeaderLayout ReadHeader(const csv::CsvRecordReader& header) {
  const std::int64_t line = header.line();
  if (header.fieldCount() > HeaderLayout::kMaxColumns) {
    throw HeaderError(
        line, "the header has more than " + std::to_string(HeaderLayout::kMaxColumns) + " columns");
  }
  // A header with neither set of columns goes to intervalLayout too, which raises the error that
  // names what is missing.
  const FoundColumns found = findColumns(header);
  // A table of intervals may have a column named margin of its own.
  HeaderLayout layout =
      found.plans() && !found.intervals() ? planLayout(found, line) : intervalLayout(found, line);
  for (std::size_t i = 0; i < header.fieldCount(); ++i) layout.names.emplace_back(header.field(i));
  return layout;
}

}  // namespace waldci::engine
