/*
 * Passes the typed plan texts to the engine, reading the margin and proportion as percentages, and
 * writes its findings as a record of fixed fields.
 */
#include "PagePlan.h"

#include "PageCalculation.h"
#include "PlanRow.h"

namespace waldci::web {

void WritePagePlan(std::string& record, const PagePlan& plan) {
  const engine::PlanTexts texts{plan.margin, plan.level, plan.proportion, plan.population};
  const engine::PlanResult result =
      engine::ComputePlan(texts, DecimalMark::Point, ShareUnit::Percent);
  record.clear();
  // The order here is the order of the record's first three fields.
  for (const auto& [entry, text, fault] :
       {std::tuple{PlanEntry::Margin, plan.margin, result.margin.fault},
        std::tuple{PlanEntry::Proportion, plan.proportion, result.proportion.fault},
        std::tuple{PlanEntry::Population, plan.population, result.population.fault}}) {
    record.append(DescribePlanValue(entry, text, fault)).append(1, kFieldEnd);
  }
  if (result.outcome == engine::RowOutcome::Computed) {
    record.append(std::to_string(result.needed.size));
  }
  // Written even when no size was computed, so the reason stays the fifth field.
  record.append(1, kFieldEnd);
  if (result.reasons.has(engine::RowReason::NeededAboveLimit)) {
    record.append(SampleSizeOutcomeText(result.needed.kind));
  }
  record.append(1, kFieldEnd);
}

}  // namespace waldci::web
