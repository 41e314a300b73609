#pragma once

#include <cstdio>

#include "CsvWriter.h"
#include "RowWriter.h"

namespace waldci::batch {

// The CSV form: per row the three inputs, the outcome, the four shown
// percentages without their leading blanks and the error message; with
// `exact`, for each stored value its six bytes in hexadecimal and its exact
// decimal expansion.
class TableWriter : public RowWriter {
 public:
  TableWriter(std::FILE* output, bool exact) : csv_(output), exact_(exact) {}

  void writeHeader() override;
  void writeRow(const RowInput& input, const RowResult& result) override;

 private:
  void writeExactColumns(const RowResult& result);

  CsvWriter csv_;
  bool exact_;
};

}  // namespace waldci::batch
