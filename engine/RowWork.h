#pragma once

#include <span>

#include "Chunk.h"
#include "CsvRecordReader.h"
#include "HeaderLayout.h"
#include "RowResult.h"
#include "RowSummary.h"
#include "RowWriter.h"

namespace waldci::engine {

// What the work on each row needs to know, the same for every thread.
struct RowSettings {
  const HeaderLayout* layout;
  const RowWriter* writer;
  ReadingRules reading;
  Alternative alternative;
  ShowSettings show;
};

// The work on a chunk: turns each of its records into exactly one output
// row, a broken record too, and counts the rows by outcome and reason in
// `summary`. One per thread: it keeps the reader's buffers between chunks.
class RowWork {
 public:
  RowWork(const RowSettings& settings, char delimiter, RowSummary& summary)
      : settings_(&settings),
        summary_(&summary),
        reader_(delimiter, settings.layout->fieldCount() + 1) {}

  void operator()(csv::Chunk& chunk);

 private:
  void write(csv::Chunk& chunk, const RowInput& input, const RowResult& result, std::int64_t line,
             const FloatingPointModeGuard& mode);

  const RowSettings* settings_;
  RowSummary* summary_;
  csv::CsvRecordReader reader_;
  // The most output bytes a chunk took per input byte so far.
  double outputPerInputByte_ = 0;
};

}  // namespace waldci::engine
