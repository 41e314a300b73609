#include "CsvRecordReader.h"

#include "ByteSearch.h"

namespace waldci::csv {

void CsvRecordReader::start(std::string_view bytes, std::int64_t firstLine) {
  position_ = bytes.data();
  end_ = bytes.data() + bytes.size();
  line_ = firstLine;
  machine_ = CsvMachine(machine_.delimiter());  // the bytes start a record
  // Undoubling never makes a field longer, so the views into this text stay
  // valid while a record is read.
  undoubled_.clear();
  undoubled_.reserve(bytes.size());
}

void CsvRecordReader::startRecord(const char* at) {
  recordStart_ = at;
  recordLine_ = line_;
  fields_.clear();
  fieldCount_ = 0;
  undoubled_.clear();
  quotedFieldSeen_ = false;
}

std::string_view CsvRecordReader::fieldText(const char* end) {
  if (!quoted_) return {fieldStart_, static_cast<std::size_t>(end - fieldStart_)};
  std::string_view text(fieldStart_, static_cast<std::size_t>(quoteEnd_ - fieldStart_));
  if (!doubledQuote_) return text;
  // Every quote in the text is one of a doubled pair: keep one of each.
  const std::size_t from = undoubled_.size();
  for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos;) {
    undoubled_.append(text.substr(0, quote + 1));
    text.remove_prefix(quote + 2);
  }
  undoubled_.append(text);
  return std::string_view(undoubled_).substr(from);
}

inline bool CsvRecordReader::endRecord(const char* lineEnd, const char* next, CsvProblem problem) {
  // Line feeds stand in a record only inside quoted fields (a spoilt record
  // ends at the first one after its problem).
  if (quotedFieldSeen_) {
    for (const char* p = recordStart_; (p = detail::findByte(p, lineEnd, '\n')) != nullptr; ++p) {
      ++line_;
    }
  }
  const char* contentEnd = lineEnd;
  if (next != lineEnd) {
    ++line_;
    // The carriage return of a CR LF belongs to the line end.
    if (contentEnd != recordStart_ && contentEnd[-1] == '\r') --contentEnd;
  }
  problem_ = problem;
  if (problem == CsvProblem::None) {
    addField(fieldText(contentEnd));
    if (static_cast<std::size_t>(contentEnd - recordStart_) > kMaxRecordBytes) {
      problem_ = CsvProblem::RecordTooLong;
    }
  }
  recordEnded_ = true;
  return true;
}

CsvRecordReader::Status CsvRecordReader::next() {
  recordEnded_ = false;
  position_ = machine_.feed(position_, end_, *this);
  if (!recordEnded_) machine_.finish(end_, *this);
  if (!recordEnded_) return Status::End;
  return problem_ == CsvProblem::None ? Status::Record : Status::Spoilt;
}

}  // namespace waldci::csv
