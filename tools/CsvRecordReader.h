#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace waldci::batch {

// Reads CSV records as RFC 4180 defines them, one at a time, from a byte
// stream: fields separated by commas, records ended by LF or CR LF (or the end
// of the input), a field in double quotes may hold commas, line breaks and
// doubled quotes. A line with nothing on it is no record and is passed over,
// and a UTF-8 byte order mark at the very start is dropped. Memory stays
// bounded: one input buffer and at most one record.
class CsvRecordReader {
 public:
  // Longest record kept, counted in field bytes after unquoting.
  static constexpr std::size_t kMaxRecordBytes = std::size_t{1} << 20;

  explicit CsvRecordReader(std::FILE* input);

  // Reads the next record; false at the end of the input. A record with a
  // quote inside an unquoted field or text after a closing quote raises
  // CsvFormatError once the rest of its physical line has been skipped; an
  // unclosed quoted field raises it at the end of the input; a record longer
  // than kMaxRecordBytes raises it once the record has been read to its end.
  // Raises InputError when the input can't be read.
  bool next();

  std::size_t fieldCount() const { return fieldEnds_.size(); }
  std::string_view field(std::size_t index) const;
  // The physical line (counted from 1) on which the last record began.
  std::int64_t line() const { return recordLine_; }

 private:
  static constexpr int kEnd = -1;
  enum class FieldEnd;

  // Makes `count` unread bytes available; false when the input ends first.
  bool ensure(std::size_t count);
  // The unread byte `ahead` places on, or kEnd.
  int peek(std::size_t ahead = 0);
  void append(char c);
  void appendRun(const char* begin, const char* end);
  void endField() { fieldEnds_.push_back(text_.size()); }
  FieldEnd readUnquoted();
  FieldEnd readQuoted();  // after the opening quote
  void skipRestOfLine();
  void dropByteOrderMark();

  std::FILE* input_;
  std::vector<char> buffer_;
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  bool atEnd_ = false;  // the input has no more bytes
  bool started_ = false;

  std::string text_;                    // all fields of the record, back to back
  std::vector<std::size_t> fieldEnds_;  // where each field ends in text_
  bool tooLong_ = false;
  std::int64_t physicalLine_ = 1;
  std::int64_t recordLine_ = 0;
};

}  // namespace waldci::batch
