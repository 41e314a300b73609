#pragma once

#include <string_view>

#include "OutputBuffer.h"

namespace waldci::batch {

// Writes CSV records, one line each, ended by LF. A field is put in double
// quotes (with its quotes doubled) only when it holds a comma, a quote, a
// line break, or starts or ends with a blank, which some readers would drop.
class CsvWriter {
 public:
  explicit CsvWriter(OutputBuffer& output) : output_(output) {}

  void field(std::string_view text);
  void endRecord();

 private:
  OutputBuffer& output_;
  bool atRecordStart_ = true;
};

}  // namespace waldci::batch
