#pragma once

#include <cstdint>
#include <string_view>

#include "EntryValue.h"
#include "LevelTable.h"

namespace waldci {

// How numbers are written: with "." as the decimal mark, or with "," as
// spreadsheets in much of Europe write them.
enum class DecimalMark : char { Point = '.', Comma = ',' };

// Whether a field, blanks around it ignored, marks a missing value as data
// tools write one: empty, ".", or one of pandas' default missing-value
// spellings (NA, NaN, N/A, NULL, None, <NA>, #N/A, nan, null, ...).
bool IsMissingValue(std::string_view text);

// Reads a count as R, pandas and spreadsheets write it: blanks around it
// ignored, then a decimal number ("200", "+200", "200.0", "2e2", "1e+05")
// that must be whole and within ±kLargestEntry. Faults: Missing,
// NotANumber, NotWhole, OutOfRange.
EntryValue ReadCount(std::string_view text, DecimalMark mark);

// A count held as a number rather than written, read as ReadCount reads
// the number's decimal text: a whole number within ±kLargestEntry, else
// OutOfRange. A real that is not whole is NotWhole, NaN is Missing, and an
// infinity is OutOfRange.
EntryValue CountOf(std::int64_t value);
EntryValue CountOf(double value);

// A confidence level as read from data.
struct LevelValue {
  enum class Kind : std::uint8_t {
    Tabled,   // 90, 95 or 99: the levels with a tabled critical value
    Other,    // another level between 0 and 100
    Missing,  // a missing-value mark
    Invalid,  // not a level
  };
  Kind kind = Kind::Invalid;
  double percent = 0;       // for Tabled and Other
  std::int32_t tabled = 0;  // for Tabled: 90, 95 or 99
};

// ReadLevel for every text but the two digits of a tabled level.
LevelValue ReadWrittenLevel(std::string_view text, DecimalMark mark);

// Reads a confidence level: blanks around it ignored, a number between 0
// and 100 exclusive, written as a percentage ("95", "95.0", "97.5"), with a
// percent sign ("95%", "95 %"), or as a fraction below 1 ("0.95", ".950").
// Inline for the usual spelling of a tabled level, so that a row read from
// data builds its level in place.
inline LevelValue ReadLevel(std::string_view text, DecimalMark mark) {
  if (text.size() == 2) {
    for (const LevelEntry& entry : LevelTable) {
      if (text[0] == '0' + entry.level / 10 && text[1] == '0' + entry.level % 10) {
        return {LevelValue::Kind::Tabled, static_cast<double>(entry.level), entry.level};
      }
    }
  }
  return ReadWrittenLevel(text, mark);
}

}  // namespace waldci
