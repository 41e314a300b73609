#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

#include "CompareMethods.h"
#include "CsvProblem.h"
#include "DataReading.h"
#include "EntryValue.h"
#include "FloatingPointMode.h"
#include "IntervalState.h"
#include "RowReason.h"
#include "SixByteReal.h"

namespace waldci::engine {

// How the entries of a row are read.
struct ReadingRules {
  bool asTyped = false;  // as the window reads what a person types
  DecimalMark mark = DecimalMark::Point;
};

// The three texts of a row the calculation reads.
struct RowTexts {
  std::string_view sampleSize;
  std::string_view observedNumber;
  std::string_view level;
};

// The outcomes of the compared methods of a row, in the order asked: none,
// or one for each method. Their room is left as it is until filled, so that
// a row whose methods do not run costs nothing for them.
class ComparedOutcomes {
 public:
  ComparedOutcomes() {}  // NOLINT: the room is filled by add()
  void add(const CompareOutcome& outcome) {
    std::memcpy(&room_[count_ * sizeof(CompareOutcome)], &outcome, sizeof outcome);
    ++count_;
  }
  // How many methods ran: none, or every one asked for.
  std::size_t size() const { return count_; }
  // The outcome of the method asked for at `index`; nothing where the
  // methods did not run.
  std::optional<CompareOutcome> at(std::size_t index) const {
    if (index >= count_) return std::nullopt;
    CompareOutcome outcome;
    std::memcpy(&outcome, &room_[index * sizeof(CompareOutcome)], sizeof outcome);
    return outcome;
  }

 private:
  static_assert(std::is_trivially_copyable_v<CompareOutcome>);
  std::uint8_t count_ = 0;
  std::array<unsigned char, kCompareMethods.size() * sizeof(CompareOutcome)> room_;
};

// What became of one row: the outcome and its reasons, everything the
// calculation read and stored, and the compared intervals. The writers only
// put it into words and digits.
struct RowResult {
  RowOutcome outcome = RowOutcome::Skipped;
  RowReasons reasons;

  // Skipped for the record itself: what was wrong with it.
  csv::CsvProblem csvProblem = csv::CsvProblem::None;
  std::size_t fieldsFound = 0;  // with RowReason::WrongFieldCount

  // As read, when the record was whole.
  EntryValue sampleSize;
  EntryValue observedNumber;
  LevelValue level;

  // The window's calculation at a tabled level: the state as ComputeInterval
  // left it (without the reliability text, which the writers make from the
  // reliability when they show it).
  bool calculated = false;
  IntervalState state;
  SixByteReal reliability;

  // For each method asked for when both entries are whole numbers; the
  // bounds in percent, as InPercent gives them.
  ComparedOutcomes compared;
};

// The row of a record that could not be taken apart, or was too long to hold.
RowResult SpoiltRow(csv::CsvProblem problem);

// The row of a record with another number of fields than the header.
RowResult WrongFieldCountRow(std::size_t fieldsFound);

// Reads the row's entries and level, runs the window's calculation where the
// level has a tabled z, and the compared methods (with the bounds
// `alternative` asks for) wherever both entries are whole numbers, in the
// program's floating-point mode, which the caller holds (`mode`) for as many
// rows as it likes. Raises nothing.
RowResult ComputeRow(const RowTexts& texts, const ReadingRules& rules,
                     std::span<const CompareMethod> compare, const FloatingPointModeGuard& mode,
                     Alternative alternative = Alternative::TwoSided);

// The same from entries and a level already read, as a face that holds
// numbers rather than texts has them. Raises nothing.
RowResult ComputeRow(EntryValue sampleSize, EntryValue observedNumber, const LevelValue& level,
                     std::span<const CompareMethod> compare, const FloatingPointModeGuard& mode,
                     Alternative alternative = Alternative::TwoSided);

}  // namespace waldci::engine
