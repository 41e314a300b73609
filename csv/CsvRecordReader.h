#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "CsvMachine.h"
#include "CsvProblem.h"

namespace waldci::csv {

// Takes CSV records apart, one at a time, from bytes held in memory whose end
// is taken as the end of the input, by the grammar of CsvMachine.
class CsvRecordReader {
 public:
  enum class Status { Record, Spoilt, End };

  // Fields beyond `storedFieldLimit` are counted but not kept, which bounds
  // the memory a record of many empty fields can take.
  CsvRecordReader(char delimiter, std::size_t storedFieldLimit)
      : machine_(delimiter), storedFieldLimit_(storedFieldLimit) {}

  // Starts on new bytes; `firstLine` is the number of the line they start on.
  // The fields of a record stay valid until the next call of next() or start().
  void start(std::string_view bytes, std::int64_t firstLine);

  // Reads the next record. Spoilt, with problem() set, when the grammar found
  // a problem in it or it is longer than kMaxRecordBytes; the fields before
  // the problem are kept. End when no record is left.
  Status next();

  std::size_t fieldCount() const { return fieldCount_; }
  // Field `index`, for index below min(fieldCount(), the stored limit).
  std::string_view field(std::size_t index) const { return fields_[index]; }
  // The line on which the last record began.
  std::int64_t line() const { return recordLine_; }
  // What spoilt the last record.
  CsvProblem problem() const { return problem_; }

 private:
  // What the machine tells.
  friend class CsvMachine;
  static constexpr bool kTakesFields = true;
  void startRecord(const char* at);
  void startField(const char* at) {
    fieldStart_ = at;
    quoted_ = false;
  }
  void startQuotedField(const char* at) {
    fieldStart_ = quoteEnd_ = at;
    quoted_ = true;
    doubledQuote_ = false;
    quotedFieldSeen_ = true;
  }
  void quotedText(const char*, const char* end) { quoteEnd_ = end; }
  void doubledQuote() { doubledQuote_ = true; }
  void endField(const char* end) { addField(fieldText(end)); }
  // Inline: once per record, in the one file that feeds the machine.
  inline bool endRecord(const char* lineEnd, const char* next, CsvProblem problem);
  bool endEmptyLine(const char*) {
    ++line_;
    return false;
  }

  // The text of the field under way, when it is unquoted, ends at `end`.
  std::string_view fieldText(const char* end);
  void addField(std::string_view text) {
    if (fieldCount_ < storedFieldLimit_) fields_.push_back(text);
    ++fieldCount_;
  }

  CsvMachine machine_;
  std::size_t storedFieldLimit_;
  const char* position_ = nullptr;
  const char* end_ = nullptr;
  std::int64_t line_ = 1;  // the line on which position_ lies

  const char* recordStart_ = nullptr;
  bool recordEnded_ = false;
  std::int64_t recordLine_ = 0;
  std::size_t fieldCount_ = 0;
  std::vector<std::string_view> fields_;
  CsvProblem problem_ = CsvProblem::None;

  const char* fieldStart_ = nullptr;
  const char* quoteEnd_ = nullptr;  // where the text of a quoted field ends, so far
  bool quoted_ = false;
  bool doubledQuote_ = false;
  bool quotedFieldSeen_ = false;  // in the record: it may hold line feeds
  std::string undoubled_;         // quoted fields with doubled quotes, undoubled
};

}  // namespace waldci::csv
