/*
 * Splits CSV text that is already in memory into records, handing out views into that text instead
 * of copies wherever it can. start() sets the bytes and must come before next(), which passes over
 * empty lines and then reads field after field. readQuoted() or readUnquoted() moves position_
 * past what it took and tells next() through FieldEnd whether to go on, finish the record or call
 * it spoilt. After a spoilt record position_ stands at the start of a later line or at the end, so
 * next() can simply be called again.
 */
#include "CsvRecordParser.h"

#include <algorithm>
#include <cstring>

namespace waldci::batch {

void CsvRecordParser::start(std::string_view bytes, std::int64_t firstLine) {
  bytes_ = bytes;
  position_ = 0;
  line_ = firstLine;
  // Undoubling never makes a field longer, so the views into this text stay
  // valid while a record is read.
  unquoted_.clear();
  // Reserved once for all the bytes: if append() had to reallocate later, views handed out for
  // earlier fields of the same record would dangle.
  unquoted_.reserve(bytes.size());
}

void CsvRecordParser::addField(std::string_view text) {
  // Counting goes on past the limit: with a limit of 3, a,b,c,d keeps three fields but gives a
  // fieldCount() of 4.
  if (fieldCount_ < storedFieldLimit_) fields_.push_back(text);
  ++fieldCount_;
}

CsvRecordParser::FieldEnd CsvRecordParser::readUnquoted() {
  const std::size_t begin = position_;
  const std::size_t size = bytes_.size();
  for (std::size_t p = begin; p < size; ++p) {
    const char c = bytes_[p];
    if (c == delimiter_) {
      addField(bytes_.substr(begin, p - begin));
      position_ = p + 1;
      return FieldEnd::Delimiter;
    }
    if (c == '\n') {
      addField(bytes_.substr(begin, p - begin));
      contentEnd_ = p;
      position_ = p + 1;
      ++line_;
      return FieldEnd::RecordEnd;
    }
    if (c == '\r' && p + 1 < size && bytes_[p + 1] == '\n') {
      addField(bytes_.substr(begin, p - begin));
      contentEnd_ = p;
      position_ = p + 2;
      ++line_;
      return FieldEnd::RecordEnd;
    }
    if (c == '"') {
      position_ = p + 1;
      return FieldEnd::QuoteInUnquoted;
    }
  }
  addField(bytes_.substr(begin));
  position_ = contentEnd_ = size;
  return FieldEnd::RecordEnd;
}

CsvRecordParser::FieldEnd CsvRecordParser::readQuoted() {
  const std::size_t size = bytes_.size();
  std::size_t segment = position_;
  bool undoubled = false;  // the field is being built in unquoted_
  const std::size_t unquotedStart = unquoted_.size();
  for (;;) {
    // If the opening quote was the last byte, the length here is 0, nothing is found and the field
    // is unclosed.
    const void* found = std::memchr(bytes_.data() + segment, '"', size - segment);
    const std::size_t quote =
        found == nullptr
            ? size
            : static_cast<std::size_t>(static_cast<const char*>(found) - bytes_.data());
    // Line breaks inside the field are counted by their line feeds, so a CR LF counts once.
    line_ += std::count(bytes_.begin() + static_cast<std::ptrdiff_t>(segment),
                        bytes_.begin() + static_cast<std::ptrdiff_t>(quote), '\n');
    if (found == nullptr) {
      position_ = size;
      return FieldEnd::Unclosed;
    }
    // For "a""b" the first pass appends a and one quote and moves segment past the pair; the next
    // pass appends b, which gives a"b.
    if (quote + 1 < size && bytes_[quote + 1] == '"') {
      // A doubled quote: keep one.
      unquoted_.append(bytes_.data() + segment, quote + 1 - segment);
      undoubled = true;
      segment = quote + 2;
      continue;
    }
    std::string_view text;
    if (undoubled) {
      unquoted_.append(bytes_.data() + segment, quote - segment);
      text = std::string_view(unquoted_).substr(unquotedStart);
    } else {
      text = bytes_.substr(segment, quote - segment);
    }
    position_ = quote + 1;
    if (position_ == size) {
      addField(text);
      contentEnd_ = size;
      return FieldEnd::RecordEnd;
    }
    const char next = bytes_[position_];
    if (next == delimiter_) {
      addField(text);
      ++position_;
      return FieldEnd::Delimiter;
    }
    if (next == '\n' || (next == '\r' && position_ + 1 < size && bytes_[position_ + 1] == '\n')) {
      addField(text);
      contentEnd_ = position_;
      position_ += next == '\n' ? 1 : 2;
      ++line_;
      return FieldEnd::RecordEnd;
    }
    // position_ stays on the offending byte. A carriage return without a line feed after it ends
    // up here too.
    return FieldEnd::TextAfterQuote;
  }
}

void CsvRecordParser::skipRestOfLine() {
  const std::size_t lineFeed = bytes_.find('\n', position_);
  if (lineFeed == std::string_view::npos) {
    position_ = bytes_.size();
  } else {
    position_ = lineFeed + 1;
    ++line_;
  }
}

CsvRecordParser::Status CsvRecordParser::next() {
  fields_.clear();
  fieldCount_ = 0;
  reason_ = "";
  unquoted_.clear();

  // Empty lines hold no record.
  const std::size_t size = bytes_.size();
  while (position_ < size) {
    if (bytes_[position_] == '\n') {
      ++position_;
    } else if (bytes_[position_] == '\r' && position_ + 1 < size && bytes_[position_ + 1] == '\n') {
      position_ += 2;
    } else {
      break;
    }
    ++line_;
  }
  if (position_ == size) return Status::End;

  recordLine_ = line_;
  const std::size_t recordStart = position_;
  for (;;) {
    FieldEnd end;
    // Only a delimiter can lead here, since the loop is entered with bytes left: "a," gives the
    // fields a and an empty one.
    if (position_ == size) {
      addField({});  // a delimiter at the very end: one more, empty field
      contentEnd_ = size;
      end = FieldEnd::RecordEnd;
    } else if (bytes_[position_] == '"') {
      ++position_;
      end = readQuoted();
    } else {
      end = readUnquoted();
    }
    switch (end) {
      case FieldEnd::Delimiter:
        continue;
      case FieldEnd::RecordEnd:
        // Raw bytes count, quotes and delimiters included, and exactly 1048576 still pass. The
        // number in the message is written out, so it must change along with kMaxRecordBytes.
        if (contentEnd_ - recordStart > kMaxRecordBytes) {
          reason_ = "record longer than 1048576 bytes";
          return Status::Spoilt;
        }
        return Status::Record;
      case FieldEnd::QuoteInUnquoted:
        skipRestOfLine();
        reason_ = "quote inside an unquoted field";
        return Status::Spoilt;
      case FieldEnd::TextAfterQuote:
        skipRestOfLine();
        reason_ = "text after the closing quote of a field";
        return Status::Spoilt;
      case FieldEnd::Unclosed:
        // position_ is already at the end of the bytes, so the following call gives End.
        reason_ = "quoted field not closed before the end of the input";
        return Status::Spoilt;
    }
  }
}

}  // namespace waldci::batch
