#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "DataReading.h"
#include "EntryValue.h"

namespace waldci {

// The two entries of a calculation.
enum class Entry : std::uint8_t { SampleSize, ObservedNumber };

// "sample size", "observed number".
std::string_view EntryName(Entry entry);

// The minimum of an entry: 24 for the sample size, 14 for the observed number.
std::int32_t EntryMinimum(Entry entry);

// The entry as the calculation judges it: BelowMinimum for a readable
// number under the entry's minimum, else as read.
EntryValue Judged(Entry entry, EntryValue value);

// A text as a message shows it, between single quotes: control characters
// escaped (a line feed as \n), bytes that are no UTF-8 as U+FFFD, and cut
// after 40 bytes, at a character's end, with "..." so that a long field
// does not flood a message.
std::string QuotedText(std::string_view text);

// What is wrong with one entry in plain words, naming it, or nothing:
// "sample size 'abc' is not a number", "observed number 13 is below the
// minimum of 14", "sample size is missing".
std::string DescribeEntry(Entry entry, std::string_view text, EntryValue value);

// The same in a few words, without the entry's text, for counting rows by
// reason: "sample size is not a number", "observed number is below the
// minimum of 14". Precondition: a fault other than None.
std::string EntryFaultLabel(Entry entry, EntryFault fault);

// What is wrong with a level as read, naming its text, or nothing for a
// tabled level: "level is missing", "level '101' is not a level between 0
// and 100, such as 95, 0.95 or 95%", "level '97.5' has no tabled z: only
// 90, 95 and 99 have one".
std::string DescribeLevel(std::string_view text, const LevelValue& level);

// The same in a few words, for counting rows by reason: "level is missing",
// "level is not a level between 0 and 100", "level has no tabled z".
// Precondition: a kind other than Tabled.
std::string_view LevelFaultLabel(LevelValue::Kind kind);

// Why a calculation was not computed, naming each entry at fault, so that
// one look shows every fault: "sample size 'abc' is not a number and
// observed number 13 is below the minimum of 14".
std::string WhyNotComputed(std::string_view sampleSizeText, EntryValue sampleSize,
                           std::string_view observedNumberText, EntryValue observedNumber);

// That the observed number is above the sample size: "observed number 25
// exceeds the sample size 24".
std::string ObservedAboveSample(std::int32_t sampleSize, std::int32_t observedNumber);

// Why a calculation with an observed number above the sample size stopped:
// "observed number 25 exceeds the sample size 24 (Invalid floating point
// operation)".
std::string WhyInvalidOperation(std::int32_t sampleSize, std::int32_t observedNumber);

// The same in a few words: "observed number exceeds the sample size".
inline constexpr std::string_view kObservedAboveSampleLabel =
    "observed number exceeds the sample size";

// Said wherever a one-sided interval is asked of the window's calculation.
inline constexpr std::string_view kNoOneSidedNormalInterval =
    "the normal interval has no one-sided form";

// Where n·p or n·(1 − p) is below 5, the normal approximation behind the
// interval is poor; the note says so and names the intervals to look at
// instead. Empty elsewhere. Precondition: 0 ≤ observedNumber ≤ sampleSize.
std::string ApproximationNote(std::int32_t sampleSize, std::int32_t observedNumber);

// Whether n·p or n·(1 − p) is below 5: where ApproximationNote says something.
bool ApproximationIsPoor(std::int32_t sampleSize, std::int32_t observedNumber);

}  // namespace waldci
