#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "AddedColumns.h"
#include "DecimalFormat.h"
#include "FixedText.h"
#include "FloatingPointMode.h"
#include "ResultLines.h"
#include "RowResult.h"
#include "RunOptions.h"
#include "SixByteReal.h"

namespace waldci::engine {

// A percentage as a computed row shows it: the window's digits without their
// leading blanks, and the number they write. Kept as the rounded number, so
// that a face that prints the digits writes them straight into its output.
class ShownPercent {
 public:
  ShownPercent() = default;
  explicit ShownPercent(const FixedPoint& number) : number_(number) {}
  // The number's text cut to its first `length` characters, as a place of
  // that capacity keeps it.
  static ShownPercent Cut(const FixedPoint& number, std::size_t length);

  std::size_t length() const { return cutLength_ != 0 ? cutLength_ : number_.length(); }
  // Writes the length() characters of the digits from `first` on.
  void write(char* first) const {
    if (cutLength_ == 0) {
      number_.write(first);
    } else {
      writeCut(first);
    }
  }
  FixedText<FixedPoint::kMaxLength> digits() const;
  // The double nearest to the number the digits write. Precondition: the
  // program's floating-point mode, which rounds to nearest.
  double value() const;

 private:
  void writeCut(char* first) const;

  // Zero, as a row that is not computed shows none.
  FixedPoint number_ = FixedPoint::OfScaled(false, 0, 2);
  std::uint8_t cutLength_ = 0;  // 0: the whole text
};

// Why a row is as it is, each part in the core's words; empty where there is
// nothing to say.
struct RowWords {
  std::string record;          // a broken record, or one with another number of fields
  std::string level;           // a level missing, not one, or without a tabled z
  std::string sampleSize;      // the sample size's fault
  std::string observedNumber;  // the observed number's fault, or its being above the sample size
  std::string compared;        // the methods asked for that found no interval

  bool empty() const {
    return record.empty() && level.empty() && sampleSize.empty() && observedNumber.empty() &&
           compared.empty();
  }
  // The message of the row: the record's fault alone, or the level's, the
  // entries' and the methods' faults joined with "; " (the two entries' with
  // " and ").
  std::string message() const;
};

// The values a calculation stores, in the order of the --exact columns.
inline constexpr std::array<std::string_view, 7> kStoredValueNames = {
    "sample_size", "observed_number", "z_value", "proportion", "lower", "upper", "reliability"};

// What a row shows, decided here once for every face: the table, the five
// lines, the Python columns and the page all print from it.
struct ShownRow {
  RowOutcome outcome = RowOutcome::Skipped;
  // For a computed row, as the result lines show them; zero elsewhere.
  ShownPercent proportion, lower, upper, reliability;
  RowWords words;
  std::string note;  // where the normal approximation is poor
  // The values the calculation stored, the first `storedCount` of them.
  std::array<SixByteReal, kStoredValueNames.size()> stored{};
  std::size_t storedCount = 0;
  // Each method asked for, its bounds in percent.
  ComparedOutcomes compared;
  // The five result lines of a computed row, when asked for.
  std::optional<ResultLines> lines;
};

// What the words of a row need beyond the row itself.
struct ShowSettings {
  std::size_t headerFields = 3;                           // the fields a record should have
  std::span<const CompareMethod> compare;                 // the methods asked for, in order
  ReadingRules reading;                                   // how the entries were read
  OptionSpelling spelling = OptionSpelling::CommandLine;  // for the words that name an option
  bool lines = false;                                     // whether to make the result lines
};

// The words of a record that is not whole, or nothing: its CSV problem, or
// with `wrongFieldCount` "expected 3 fields, found 4".
std::string RecordWords(csv::CsvProblem problem, bool wrongFieldCount, std::size_t fieldsFound,
                        std::size_t headerFields);

// What is wrong with a level as read, naming its text, or nothing for a
// tabled level; for a level written with a decimal comma that the reading
// did not take, the option that takes it, spelled as `spelling` does.
std::string LevelWords(std::string_view text, const LevelValue& level, DecimalMark mark,
                       OptionSpelling spelling);

// The percentage a column of `role` shows (Proportion, Lower, Upper or
// Reliability).
const ShownPercent& PercentFor(const ShownRow& row, ColumnRole role);

// Turns a computed row into what it shows. `texts` are the entries as given,
// which the words quote; they are read only for a row that has something to
// say about them. In the program's floating-point mode, which the caller
// holds (`mode`). Raises nothing but std::bad_alloc.
ShownRow ShowRow(const RowResult& result, const RowTexts& texts, const ShowSettings& settings,
                 const FloatingPointModeGuard& mode);

}  // namespace waldci::engine
