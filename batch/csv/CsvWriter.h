#pragma once

#include <string>
#include <string_view>

namespace waldci::csv {

// Appends one CSV record to a text, ended by LF. A field is put in double
// quotes (with its quotes doubled) only when it holds the delimiter, a quote,
// a line break, or a blank or tab: some readers would drop blanks at its
// ends, and the sniffers of csvkit and Python's csv module take the blanks
// of unquoted fields for delimiters.
class CsvWriter {
 public:
  CsvWriter(std::string& output, char delimiter) : output_(output), delimiter_(delimiter) {}

  void field(std::string_view text);
  // A field that needs no quotes, such as a number.
  void plainField(std::string_view text) {
    if (!atRecordStart_) output_ += delimiter_;
    atRecordStart_ = false;
    output_ += text;
  }
  void endRecord() {
    output_ += '\n';
    atRecordStart_ = true;
  }

 private:
  bool needsQuotes(std::string_view text) const;

  std::string& output_;
  char delimiter_;
  bool atRecordStart_ = true;
};

}  // namespace waldci::csv
