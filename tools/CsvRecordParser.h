#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace waldci::batch {

// Takes CSV records apart, one at a time, from bytes held in memory whose end
// is taken as the end of the input: fields separated by the delimiter, records
// ended by LF or CR LF (or the end of the bytes), a field in double quotes may
// hold delimiters, line breaks and doubled quotes (RFC 4180). A line with
// nothing on it is no record and is passed over. A carriage return that is
// not followed by a line feed is text.
class CsvRecordParser {
 public:
  // Longest record taken, counted in bytes of the input without its line end.
  static constexpr std::size_t kMaxRecordBytes = std::size_t{1} << 20;

  enum class Status { Record, Spoilt, End };

  // Fields beyond `storedFieldLimit` are counted but not kept, which bounds
  // the memory a record of many empty fields can take.
  CsvRecordParser(char delimiter, std::size_t storedFieldLimit)
      : delimiter_(delimiter), storedFieldLimit_(storedFieldLimit) {}

  // Starts on new bytes; `firstLine` is the number of the line they start on.
  // The fields of a record stay valid until the next call of next() or start().
  void start(std::string_view bytes, std::int64_t firstLine);

  // Reads the next record. Spoilt, with reason() set, for a quote inside an
  // unquoted field or text after a closing quote (the rest of the line is
  // passed over), a quoted field that the end of the bytes leaves open, and a
  // record longer than kMaxRecordBytes. End when no record is left.
  Status next();

  std::size_t fieldCount() const { return fieldCount_; }
  // Field `index`, for index below min(fieldCount(), the stored limit).
  std::string_view field(std::size_t index) const { return fields_[index]; }
  // The line on which the last record began.
  std::int64_t line() const { return recordLine_; }
  // Why the last record was spoilt.
  const char* reason() const { return reason_; }

 private:
  enum class FieldEnd { Delimiter, RecordEnd, QuoteInUnquoted, TextAfterQuote, Unclosed };

  FieldEnd readUnquoted();
  FieldEnd readQuoted();  // after the opening quote
  void addField(std::string_view text);
  void skipRestOfLine();

  char delimiter_;
  std::size_t storedFieldLimit_;
  std::string_view bytes_;
  std::size_t position_ = 0;
  std::int64_t line_ = 1;

  std::int64_t recordLine_ = 0;
  std::size_t contentEnd_ = 0;  // where the last record ends, before its line end
  std::size_t fieldCount_ = 0;
  std::vector<std::string_view> fields_;
  std::string unquoted_;  // quoted fields with doubled quotes, undoubled
  const char* reason_ = "";
};

}  // namespace waldci::batch
