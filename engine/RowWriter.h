#pragma once

#include <cstddef>
#include <string>

#include "CsvRecordReader.h"
#include "RowResult.h"
#include "ShownRow.h"

namespace waldci::engine {

// One input record as read: its fields (as many as could be read, which for
// a broken record may be fewer or more than the header has, and none for a
// record too long to hold) and the three texts the calculation read.
struct RowInput {
  const csv::CsvRecordReader* record = nullptr;  // null: no field was read
  std::size_t fieldCount = 0;
  RowTexts texts;
};

// Writes the shown rows in one of the output forms. Keeps no state of its
// own, so one writer serves every thread.
class RowWriter {
 public:
  virtual ~RowWriter() = default;
  // Written once before the first row, also when no row follows.
  virtual void writeHeader(std::string& output) const = 0;
  virtual void writeRow(std::string& output, const RowInput& input, const ShownRow& row) const = 0;
};

}  // namespace waldci::engine
