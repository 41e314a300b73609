#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "CsvProblem.h"
#include "DataReading.h"
#include "PlanReading.h"
#include "RowReason.h"
#include "RunOptions.h"
#include "SampleSize.h"

namespace waldci::engine {

// The values of a plan left out: the level, and the proportion that asks for
// the largest sample. A population left out is none.
inline constexpr std::string_view kDefaultPlanLevel = "95";
inline constexpr std::string_view kDefaultPlanProportion = "0.5";

// The texts of a plan's row; nothing for a value whose column the table
// lacks, which then takes its default.
struct PlanTexts {
  std::string_view margin;
  std::optional<std::string_view> level;
  std::optional<std::string_view> proportion;
  std::optional<std::string_view> population;
};

// What became of one plan: the outcome and its reasons, the values read, and
// the sample size it needs. The writers only put it into words and digits.
struct PlanResult {
  RowOutcome outcome = RowOutcome::Skipped;
  RowReasons reasons;
  // Skipped for the record itself: what was wrong with it.
  csv::CsvProblem csvProblem = csv::CsvProblem::None;
  std::size_t fieldsFound = 0;  // with RowReason::WrongFieldCount
  LevelValue level;
  ShareValue margin;
  ShareValue proportion;
  PopulationValue population;
  SampleSizeOutcome needed;  // for Computed
};

// The plan of a record that could not be taken apart, or was too long to hold.
PlanResult SpoiltPlan(csv::CsvProblem problem);

// The plan of a record with another number of fields than the header.
PlanResult WrongFieldCountPlan(std::size_t fieldsFound);

// Reads a plan's values, a number without a percent sign in the unit `bare`,
// and finds the sample size it needs where every value is right and the
// level has a tabled z. Raises nothing but std::bad_alloc.
PlanResult ComputePlan(const PlanTexts& texts, DecimalMark mark, ShareUnit bare);

// What a plan shows, for every face: its outcome, the sample size it needs,
// and why it gives none, naming each value at fault in the core's words.
struct ShownPlan {
  RowOutcome outcome = RowOutcome::Skipped;
  std::uint64_t sampleSize = 0;  // for Computed
  std::string message;           // empty for Computed
};

// Turns a plan into what it shows: the words quote `texts`; a record of the
// wrong length names `headerFields`; `mark` and `spelling` give the advice
// on a level written with a decimal comma.
ShownPlan ShowPlan(const PlanResult& result, const PlanTexts& texts, std::size_t headerFields,
                   DecimalMark mark, OptionSpelling spelling);

}  // namespace waldci::engine
