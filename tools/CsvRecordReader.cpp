/*
 * Reads CSV records from a stream through a fixed buffer and copies their field bytes into text_,
 * with fieldEnds_ marking where each field stops. Bytes enter only through ensure(), on which
 * peek() and the two field readers rest, so a field or a CR LF pair may lie across two fills of
 * the buffer. next() picks the reader by the first byte of the field and acts on the FieldEnd it
 * returns. Format errors are thrown after the reading position has been moved on, so next() can be
 * called again for the record after.
 */
#include "CsvRecordReader.h"

#include <cerrno>
#include <cstring>

#include "BatchErrors.h"

namespace waldci::batch {

namespace {

constexpr std::size_t kBufferBytes = 64 * 1024;

}  // namespace

// How the reading of one field ended.
enum class CsvRecordReader::FieldEnd {
  Comma,
  RecordEnd,
  QuoteInUnquoted,
  TextAfterQuote,
  Unclosed,
};

CsvRecordReader::CsvRecordReader(std::FILE* input) : input_(input), buffer_(kBufferBytes) {}

// `count` must not exceed the buffer size, or fread() would be asked for 0 bytes and its 0 taken
// for the end. Unread bytes may move to the front, so pointers into buffer_ don't hold across this
// call or peek().
bool CsvRecordReader::ensure(std::size_t count) {
  while (filled_ - position_ < count) {
    if (atEnd_) return false;
    // Keep the unread bytes and fill up the rest of the buffer behind them.
    std::memmove(buffer_.data(), buffer_.data() + position_, filled_ - position_);
    filled_ -= position_;
    position_ = 0;
    const std::size_t got =
        std::fread(buffer_.data() + filled_, 1, buffer_.size() - filled_, input_);
    if (got == 0) {
      if (std::ferror(input_)) throw InputError(std::strerror(errno));
      atEnd_ = true;
      return false;
    }
    filled_ += got;
  }
  return true;
}

int CsvRecordReader::peek(std::size_t ahead) {
  if (!ensure(ahead + 1)) return kEnd;
  // Without the cast a 0xFF byte could turn into -1 where char is signed, and pass for kEnd.
  return static_cast<unsigned char>(buffer_[position_ + ahead]);
}

void CsvRecordReader::appendRun(const char* begin, const char* end) {
  auto length = static_cast<std::size_t>(end - begin);
  // text_ never grows past the limit, so this can't wrap around. With 1048570 bytes held, a run of
  // 10 keeps 6 and sets tooLong_; reading still goes on, so that the next record starts in the
  // right place.
  const std::size_t room = kMaxRecordBytes - text_.size();
  if (length > room) {
    length = room;
    tooLong_ = true;
  }
  text_.append(begin, length);
}

void CsvRecordReader::append(char c) {
  appendRun(&c, &c + 1);
}

CsvRecordReader::FieldEnd CsvRecordReader::readUnquoted() {
  while (ensure(1)) {
    const char* begin = buffer_.data() + position_;
    const char* end = buffer_.data() + filled_;
    const char* p = begin;
    while (p != end && *p != ',' && *p != '\n' && *p != '\r' && *p != '"') ++p;
    appendRun(begin, p);
    position_ += static_cast<std::size_t>(p - begin);
    // The buffer ran out in mid-field: the loop refills it and the field goes on in text_.
    if (p == end) continue;

    ++position_;
    switch (*p) {
      case ',':
        return FieldEnd::Comma;
      case '\n':
        ++physicalLine_;
        return FieldEnd::RecordEnd;
      case '\r':
        // peek() may refill the buffer, so p must not be read after it.
        if (peek() == '\n') {
          ++position_;
          ++physicalLine_;
          return FieldEnd::RecordEnd;
        }
        append('\r');  // a carriage return on its own is text
        break;
      default:
        return FieldEnd::QuoteInUnquoted;
    }
  }
  // The end of the input ends the record too; after a final comma this leaves one more, empty
  // field.
  return FieldEnd::RecordEnd;
}

CsvRecordReader::FieldEnd CsvRecordReader::readQuoted() {
  while (ensure(1)) {
    const char* begin = buffer_.data() + position_;
    const char* end = buffer_.data() + filled_;
    const char* p = begin;
    while (p != end && *p != '"' && *p != '\n') ++p;
    appendRun(begin, p);
    position_ += static_cast<std::size_t>(p - begin);
    if (p == end) continue;

    ++position_;
    if (*p == '\n') {
      ++physicalLine_;
      append('\n');
      continue;
    }
    // A quote: either the first of a doubled pair or the closing one.
    switch (peek()) {
      case '"':
        ++position_;
        append('"');
        break;
      case ',':
        ++position_;
        return FieldEnd::Comma;
      case '\n':
        ++position_;
        ++physicalLine_;
        return FieldEnd::RecordEnd;
      case kEnd:
        return FieldEnd::RecordEnd;
      case '\r':
        // peek() gave the carriage return itself, which is still unread, so the line feed would be
        // one place further on.
        if (peek(1) == '\n') {
          position_ += 2;
          ++physicalLine_;
          return FieldEnd::RecordEnd;
        }
        return FieldEnd::TextAfterQuote;
      default:
        return FieldEnd::TextAfterQuote;
    }
  }
  return FieldEnd::Unclosed;
}

void CsvRecordReader::skipRestOfLine() {
  for (int c = peek(); c != kEnd; c = peek()) {
    ++position_;
    if (c == '\n') {
      ++physicalLine_;
      return;
    }
  }
}

void CsvRecordReader::dropByteOrderMark() {
  if (peek() == 0xEF && peek(1) == 0xBB && peek(2) == 0xBF) position_ += 3;
}

bool CsvRecordReader::next() {
  if (!started_) {
    started_ = true;
    // Must come before any field is read: left in place, the mark would become text of the first
    // field, and a quote right after it would be an error.
    dropByteOrderMark();
  }
  text_.clear();
  fieldEnds_.clear();
  tooLong_ = false;

  // Empty lines hold no record.
  for (;;) {
    const int c = peek();
    if (c == kEnd) return false;
    if (c == '\n') {
      ++position_;
    } else if (c == '\r' && peek(1) == '\n') {
      position_ += 2;
    } else {
      break;
    }
    ++physicalLine_;
  }

  // Taken before the fields are read, because line breaks in quoted fields move physicalLine_ on.
  recordLine_ = physicalLine_;
  for (;;) {
    FieldEnd end;
    if (peek() == '"') {
      ++position_;
      end = readQuoted();
    } else {
      end = readUnquoted();
    }
    switch (end) {
      case FieldEnd::Comma:
        endField();
        continue;
      case FieldEnd::RecordEnd:
        endField();
        if (tooLong_) {
          throw CsvFormatError(recordLine_,
                               "record longer than " + std::to_string(kMaxRecordBytes) + " bytes");
        }
        return true;
      case FieldEnd::QuoteInUnquoted:
        skipRestOfLine();
        throw CsvFormatError(recordLine_, "quote inside an unquoted field");
      case FieldEnd::TextAfterQuote:
        skipRestOfLine();
        throw CsvFormatError(recordLine_, "text after the closing quote of a field");
      case FieldEnd::Unclosed:
        throw CsvFormatError(recordLine_, "quoted field not closed before the end of the input");
    }
  }
}

std::string_view CsvRecordReader::field(std::size_t index) const {
  // For the fields a, bc and an empty one, text_ is abc and fieldEnds_ is 1, 3, 3, so field 1
  // spans 1 to 3 and field 2 is empty. `index` must be below fieldCount().
  const std::size_t begin = index == 0 ? 0 : fieldEnds_[index - 1];
  return std::string_view(text_).substr(begin, fieldEnds_[index] - begin);
}

}  // namespace waldci::batch
