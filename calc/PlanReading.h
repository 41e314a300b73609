#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "DataReading.h"
#include "FixedText.h"

namespace waldci {

// The values of a sample-size plan besides its level: the margin of error,
// the expected proportion and the size of the population sampled from.
enum class PlanEntry : std::uint8_t { Margin, Proportion, Population };

// "margin", "proportion", "population".
std::string_view PlanEntryName(PlanEntry entry);

// How a number written without a percent sign is taken: as a fraction of
// one (0.03), as data and function arguments give it, or as a percentage
// (3), as a field labelled in percent takes it. "3%" is 3 % either way.
enum class ShareUnit : std::uint8_t { Fraction, Percent };

// Why a plan's value gives nothing to calculate with.
enum class PlanFault : std::uint8_t {
  None,
  Missing,          // a missing-value mark (a population left out is none, no fault)
  NotANumber,       // no decimal number
  NotAFraction,     // written without % where a fraction of one is read, and above 1
  OutOfRange,       // a share not above 0 and below 1; a population not from 1 to 2^53
  TooManyDecimals,  // more decimals written than kMostPlanDecimals
  NotWhole,         // a population with a fractional part
};

// The most decimals a share is written with; a percentage has two more as
// a fraction. Enough for any margin asked for, and it bounds the digits of
// the exact arithmetic.
inline constexpr int kMostPlanDecimals = 30;

// The largest population: whole numbers up to 2^53 are exact in a double,
// which every face holds them in.
inline constexpr std::uint64_t kLargestPopulation = std::uint64_t{1} << 53;

// A margin or a proportion as read: exactly digits × 10^−decimals, a
// fraction of one strictly between 0 and 1 when there is no fault.
struct ShareValue {
  FixedText<kMostPlanDecimals + 2> digits;  // the significant digits, no leading zero
  std::int32_t decimals = 0;
  PlanFault fault = PlanFault::None;
};

// A population as read: its size, 0 where none is given.
struct PopulationValue {
  std::uint64_t size = 0;
  PlanFault fault = PlanFault::None;
};

// Reads a margin or a proportion: blanks around it ignored, a decimal number
// ("0.03", "3e-2", ".5"), or one followed by a percent sign ("3%", "3 %");
// a number without the sign in the unit `bare`.
ShareValue ReadShare(std::string_view text, DecimalMark mark, ShareUnit bare);

// Reads a population: blanks around it ignored, a whole number from 1 to
// 2^53 ("10000", "1e4", "10000.0"); a missing-value mark or nothing is no
// population.
PopulationValue ReadPopulation(std::string_view text, DecimalMark mark);

// What is wrong with a plan's value, naming it and its text, or nothing:
// "margin '3' is not a fraction below 1 (for percent, write it with %)",
// "proportion is missing", "population '0' is not from 1 to 2^53".
std::string DescribePlanValue(PlanEntry entry, std::string_view text, PlanFault fault);

// The same in a few words, for counting rows by reason: "margin is not a
// number". Precondition: a fault other than None.
std::string PlanFaultLabel(PlanEntry entry, PlanFault fault);

}  // namespace waldci
