/*
 * Works out the sample size one row's plan needs, and the words for a row that gives none.
 * ComputePlan reads the texts into values and collects reasons; ShowPlan turns that result into a
 * number or a message. The result keeps faults but not the texts, so ShowPlan must be given the
 * same texts to quote.
 */
#include "PlanRow.h"

#include "ShownRow.h"

namespace waldci::engine {

namespace {

// Tells whether the text was read as a level at all; Other is one, but gives no sample size.
bool isLevel(const LevelValue& level) {
  return level.kind == LevelValue::Kind::Tabled || level.kind == LevelValue::Kind::Other;
}

void join(std::string& text, std::string_view part, std::string_view separator) {
  if (part.empty()) return;
  if (!text.empty()) text += separator;
  text += part;
}

// A plan's value with its name and text, as the words need them.
struct ReadValue {
  PlanEntry entry;
  std::optional<std::string_view> text;
  PlanFault fault;
};

}  // namespace

// The outcome is left at its initial Skipped, here and in WrongFieldCountPlan.
PlanResult SpoiltPlan(csv::CsvProblem problem) {
  PlanResult plan;
  plan.csvProblem = problem;
  plan.reasons.add(ReasonFor(problem));
  return plan;
}

PlanResult WrongFieldCountPlan(std::size_t fieldsFound) {
  PlanResult plan;
  plan.fieldsFound = fieldsFound;
  plan.reasons.add(RowReason::WrongFieldCount);
  return plan;
}

PlanResult ComputePlan(const PlanTexts& texts, DecimalMark mark, ShareUnit bare) {
  PlanResult plan;
  plan.level = ReadLevel(texts.level.value_or(kDefaultPlanLevel), mark);
  // Stops before the other values are read, so their faults stay unset; ShowPlan makes the same
  // test and stops at the level's words.
  if (!isLevel(plan.level)) {
    plan.reasons.add(ReasonFor(plan.level));
    return plan;
  }
  plan.margin = ReadShare(texts.margin, mark, bare);
  // The default is a fraction, whatever unit the values are typed in.
  plan.proportion =
      texts.proportion ? ReadShare(*texts.proportion, mark, bare)
                       : ReadShare(kDefaultPlanProportion, DecimalMark::Point, ShareUnit::Fraction);
  if (texts.population) plan.population = ReadPopulation(*texts.population, mark);

  // Added only now, after the other values are read, so that their faults are reported along with
  // the level's. The reason also keeps the calculation below from using level.tabled.
  if (plan.level.kind == LevelValue::Kind::Other) plan.reasons.add(ReasonFor(plan.level));
  for (const auto& [entry, fault] : {std::pair{PlanEntry::Margin, plan.margin.fault},
                                     std::pair{PlanEntry::Proportion, plan.proportion.fault},
                                     std::pair{PlanEntry::Population, plan.population.fault}}) {
    if (fault != PlanFault::None) plan.reasons.add(ReasonFor(entry, fault));
  }
  if (plan.reasons.empty()) {
    plan.needed =
        NeededSampleSize(plan.margin, plan.level.tabled, plan.proportion, plan.population.size);
    if (plan.needed.kind == SampleSizeOutcome::Kind::AboveLimit) {
      plan.reasons.add(RowReason::NeededAboveLimit);
    }
  }
  // Decided last, because the calculation itself can add NeededAboveLimit.
  plan.outcome = plan.reasons.empty() ? RowOutcome::Computed : RowOutcome::NotComputed;
  return plan;
}

ShownPlan ShowPlan(const PlanResult& result, const PlanTexts& texts, std::size_t headerFields,
                   DecimalMark mark, OptionSpelling spelling) {
  ShownPlan shown;
  shown.outcome = result.outcome;
  if (result.outcome == RowOutcome::Computed) {
    shown.sampleSize = result.needed.size;
    return shown;
  }
  shown.message = RecordWords(result.csvProblem, result.reasons.has(RowReason::WrongFieldCount),
                              result.fieldsFound, headerFields);
  // Trouble with the record itself is the whole message, as its values were never read.
  if (!shown.message.empty()) return shown;
  shown.message = LevelWords(texts.level.value_or(kDefaultPlanLevel), result.level, mark, spelling);
  if (!isLevel(result.level)) return shown;
  std::string values;
  for (const ReadValue& value :
       {ReadValue{PlanEntry::Margin, texts.margin, result.margin.fault},
        ReadValue{PlanEntry::Proportion, texts.proportion, result.proportion.fault},
        ReadValue{PlanEntry::Population, texts.population, result.population.fault}}) {
    // Faults are joined among themselves with " and ", then to the level's words with "; ", giving
    // "level; margin and population" when those three have words. An empty part adds no separator.
    join(values, DescribePlanValue(value.entry, value.text.value_or(""), value.fault), " and ");
  }
  join(shown.message, values, "; ");
  if (result.reasons.has(RowReason::NeededAboveLimit)) {
    join(shown.message, SampleSizeOutcomeText(result.needed.kind), "; ");
  }
  return shown;
}

}  // namespace waldci::engine
