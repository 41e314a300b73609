#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace waldci::batch {

// Writes CSV records, one line each, ended by LF. A field is put in double
// quotes (with its quotes doubled) only when it holds a comma, a quote, a
// line break, or starts or ends with a blank, which some readers would drop.
// Raises OutputError when the stream refuses a record.
class CsvWriter {
 public:
  explicit CsvWriter(std::FILE* output) : output_(output) {}

  void field(std::string_view text);
  void endRecord();

 private:
  std::FILE* output_;
  std::string record_;  // the record so far, written whole at its end
  bool atRecordStart_ = true;
};

}  // namespace waldci::batch
