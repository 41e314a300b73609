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
  double value() const {
    if (cutLength_ != 0) return cutValue();
    // The scaled digits and the power of ten are whole numbers a double
    // holds, so one division rounds once, to the double nearest to the
    // decimal.
    const double magnitude =
        static_cast<double>(number_.scaled()) / kPowersOfTen[number_.decimals()];
    return number_.negative() ? -magnitude : magnitude;
  }

 private:
  static constexpr double kPowersOfTen[kMaxFixedDecimals + 1] = {
      1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
      1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
  void writeCut(char* first) const;
  double cutValue() const;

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

// What the words of a row need beyond the row itself.
struct ShowSettings {
  std::size_t headerFields = 3;                           // the fields a record should have
  std::span<const CompareMethod> compare;                 // the methods asked for, in order
  ReadingRules reading;                                   // how the entries were read
  OptionSpelling spelling = OptionSpelling::CommandLine;  // for the words that name an option
};

// What a row shows, decided here once for every face: the table, the five
// lines, the Python and R columns and the page all print from it. A view of
// the computed row that makes each part when a face asks for it, so that a
// face pays only for what it shows; it lives no longer than that row. The
// words, which quote the entries' texts, are made at once, and only for a
// row that has something to say.
class ShownRow {
 public:
  ShownRow(const RowResult& result, const RowTexts& texts, const ShowSettings& settings);

  RowOutcome outcome() const { return result_->outcome; }
  bool computed() const { return result_->outcome == RowOutcome::Computed; }

  // For a computed row, as the result lines show them. Inline, as a table
  // asks for them in every row.
  ShownPercent proportion() const { return ShownPercent(Percent(result_->state.SampleProportion)); }
  ShownPercent lower() const { return ShownPercent(Percent(result_->state.LowerBound)); }
  ShownPercent upper() const { return ShownPercent(Percent(result_->state.UpperBound)); }
  ShownPercent reliability() const;
  // The one a column of `role` shows (Proportion, Lower, Upper or Reliability).
  ShownPercent percent(ColumnRole role) const {
    switch (role) {
      case ColumnRole::Lower:
        return lower();
      case ColumnRole::Upper:
        return upper();
      case ColumnRole::Reliability:
        return reliability();
      default:
        break;
    }
    return proportion();
  }

  // Why the row is as it is; empty words where there is nothing to say.
  bool hasWords() const { return words_.has_value(); }
  const RowWords& words() const;
  std::string message() const { return hasWords() ? words_->message() : std::string(); }

  // Where the normal approximation behind a computed row is poor, the note
  // that says so; empty elsewhere.
  bool hasNote() const;
  std::string note() const;

  // The values the calculation stored, in the order of kStoredValueNames:
  // the first storedCount() of them.
  std::size_t storedCount() const;
  SixByteReal stored(std::size_t value) const {
    const IntervalState& s = result_->state;
    switch (value) {
      case 0:
        return s.SampleSize;
      case 1:
        return s.ObservedNumber;
      case 2:
        return s.ZValue;
      case 3:
        return s.SampleProportion;
      case 4:
        return s.LowerBound;
      case 5:
        return s.UpperBound;
      default:
        break;
    }
    return result_->reliability;
  }

  // The method asked for at `index`, its bounds in percent; nothing where the
  // methods did not run.
  std::optional<CompareOutcome> compared(std::size_t index) const {
    return result_->compared.at(index);
  }

  // The five result lines of a computed row.
  std::optional<ResultLines> lines() const;

 private:
  const RowResult* result_;
  std::optional<RowWords> words_;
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

// Turns a computed row into what it shows. `texts` are the entries as given,
// which the words quote; they are read only for a row that has something to
// say about them, and not kept. In the program's floating-point mode, which
// the caller holds (`mode`) as long as it reads the shown row. Raises nothing
// but std::bad_alloc.
ShownRow ShowRow(const RowResult& result, const RowTexts& texts, const ShowSettings& settings,
                 const FloatingPointModeGuard& mode);

}  // namespace waldci::engine
