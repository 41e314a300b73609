#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "CsvRecordReader.h"
#include "RowCalculation.h"

namespace waldci::batch {

// One input row as read: all its fields, among them the two entry texts and
// the level, as written and as understood.
struct RowInput {
  const csv::CsvRecordReader& record;
  std::string_view sampleSizeText;
  std::string_view observedNumberText;
  std::string_view levelText;
  std::int32_t level;
};

// Writes the results of the rows in one of the output forms. Keeps no state
// of its own, so one writer serves every thread.
class RowWriter {
 public:
  virtual ~RowWriter() = default;
  // Written once before the first row, also when no row follows.
  virtual void writeHeader(std::string& output) const = 0;
  virtual void writeRow(std::string& output, const RowInput& input,
                        const RowResult& result) const = 0;
};

}  // namespace waldci::batch
