#include "HeaderLayout.h"

#include <array>
#include <optional>

#include "BatchErrors.h"

namespace waldci::engine {

namespace {

constexpr std::array<std::string_view, 3> kColumns = {kSampleSizeColumn, kObservedNumberColumn,
                                                      kLevelColumn};

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

char lowerCase(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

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

// The field index of each of the three columns, where found.
std::array<std::optional<std::size_t>, 3> findColumns(const csv::CsvRecordReader& record,
                                                      std::string* duplicate) {
  std::array<std::optional<std::size_t>, 3> found;
  const std::size_t stored = std::min(record.fieldCount(), HeaderLayout::kMaxColumns);
  for (std::size_t i = 0; i < stored; ++i) {
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
      if (!SameColumnName(record.field(i), kColumns[c])) continue;
      if (found[c] && duplicate != nullptr && duplicate->empty()) *duplicate = kColumns[c];
      if (!found[c]) found[c] = i;
    }
  }
  return found;
}

}  // namespace

char DetectDelimiter(std::string_view firstLine) {
  char mostFields = ',';
  std::size_t most = 1;
  for (const char delimiter : {',', ';', '\t'}) {
    csv::CsvRecordReader reader(delimiter, HeaderLayout::kMaxColumns);
    reader.start(firstLine, 1);
    if (reader.next() != csv::CsvRecordReader::Status::Record) continue;
    const auto found = findColumns(reader, nullptr);
    if (found[0] && found[1] && found[2]) return delimiter;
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
  std::string duplicate;
  const auto found = findColumns(header, &duplicate);
  if (!duplicate.empty())
    throw HeaderError(line, "the header names the column " + duplicate + " twice");

  std::string missing;
  for (std::size_t c = 0; c < kColumns.size(); ++c) {
    if (found[c]) continue;
    if (!missing.empty()) missing += ", ";
    missing += kColumns[c];
  }
  if (!missing.empty()) {
    throw HeaderError(line,
                      "expected a header with the columns sample_size, observed_number and level "
                      "(in any order, any case); missing: " +
                          missing);
  }

  HeaderLayout layout;
  for (std::size_t i = 0; i < header.fieldCount(); ++i) layout.names.emplace_back(header.field(i));
  layout.sampleSize = *found[0];
  layout.observedNumber = *found[1];
  layout.level = *found[2];
  return layout;
}

}  // namespace waldci::engine
