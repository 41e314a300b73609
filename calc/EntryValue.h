#pragma once

#include <cstdint>

namespace waldci {

// Why an entry gives no whole number to calculate with, or why its number is
// refused.
enum class EntryFault : std::uint8_t {
  None,
  Empty,         // nothing, or only blanks, as typed
  Missing,       // a missing-value mark as data tools write it (NA, NaN, empty, ".")
  NotANumber,    // no number at all
  NotWhole,      // a number with a fractional part (as typed: anything but an integer)
  OutOfRange,    // a whole number beyond ±kLargestEntry
  BelowMinimum,  // readable, but below the minimum of its entry
};

// The largest magnitude an entry may have: both signs alike, so that every
// entry has a plain decimal form.
inline constexpr std::int32_t kLargestEntry = 2147483647;

// An entry as read: its whole number, or why there is none. `value` holds
// the number read when fault is None or BelowMinimum; for OutOfRange its
// sign tells which end was passed.
struct EntryValue {
  std::int32_t value = 0;
  EntryFault fault = EntryFault::None;

  static constexpr EntryValue Of(std::int32_t value) { return {value, EntryFault::None}; }
  static constexpr EntryValue Faulty(EntryFault fault, std::int32_t sign = 1) {
    return {sign, fault};
  }
  // A number the calculation can store, whether or not it is large enough.
  constexpr bool readable() const {
    return fault == EntryFault::None || fault == EntryFault::BelowMinimum;
  }

  friend constexpr bool operator==(const EntryValue&, const EntryValue&) = default;
};

}  // namespace waldci
