#pragma once

#include "Chunk.h"
#include "CsvRecordReader.h"
#include "HeaderLayout.h"
#include "PlanWriter.h"
#include "RowSummary.h"

namespace waldci::engine {

// What the work on each plan needs to know, the same for every thread.
struct PlanSettings {
  const HeaderLayout* layout;
  const PlanWriter* writer;
  DecimalMark mark;
  OptionSpelling spelling;
};

// The work on a chunk of a table of plans: turns each of its records into
// exactly one output row, a broken record too, and counts the rows by
// outcome and reason in `summary`. One per thread.
class PlanWork {
 public:
  PlanWork(const PlanSettings& settings, char delimiter, RowSummary& summary)
      : settings_(&settings),
        summary_(&summary),
        reader_(delimiter, settings.layout->fieldCount() + 1) {}

  void operator()(csv::Chunk& chunk);

 private:
  void write(csv::Chunk& chunk, const RowInput& input, const PlanResult& result,
             const PlanTexts& texts, std::int64_t line);

  const PlanSettings* settings_;
  RowSummary* summary_;
  csv::CsvRecordReader reader_;
};

}  // namespace waldci::engine
