#pragma once

#include <cstdint>

#include "ByteSearch.h"
#include "CsvProblem.h"

namespace waldci::csv {

// The CSV grammar, the one place that knows it: fields separated by the
// delimiter, records ended by LF or CR LF (or the end of the input); a quote at
// the start of a field opens a quoted field, which may hold delimiters, line
// breaks and doubled quotes (RFC 4180). A quote elsewhere in an unquoted field,
// text after a closing quote, or the input ending inside a quoted field spoils
// the record. A line with nothing on it is no record. A carriage return that
// is not followed by a line feed is text.
//
// Bytes are fed in order, in as many pieces as come; the machine keeps its
// state between them and tells a sink what it finds:
//   static constexpr bool kTakesFields;  // false: the field events carry nothing
//                                        // the sink uses, and quote-free bytes
//                                        // are passed over at memchr speed
//   void startRecord(const char* at);    // a record begins at this byte; a CR
//                                        // here may still turn out an empty line
//   void startField(const char* at);     // an unquoted field begins here
//   void startQuotedField(const char* at);  // just after the opening quote
//   void quotedText(const char* begin, const char* end);  // a quoted field's text
//                                        // up to a quote or the end of the bytes
//   void doubledQuote();                 // the field holds a doubled quote
//   void endField(const char* delimiter);   // the field ended at this delimiter
//   bool endRecord(const char* lineEnd, const char* next, CsvProblem problem);
//                                        // at its line feed (then next is just
//                                        // after it) or at the end of the input
//                                        // (next == lineEnd); the last field ends
//                                        // with it unless the record is spoilt
//   bool endEmptyLine(const char* next); // a line feed that ended no record
// The two end events return true to stop the feed just after that line end.
// A sink that takes no fields may be told, for a run of quote-free lines,
// only of the first line end and the last.
class CsvMachine {
 public:
  explicit CsvMachine(char delimiter) : delimiter_(delimiter) {}

  // Feeds the bytes from `p` to `end`; returns `end`, or where the sink asked
  // to stop.
  template <class Sink>
  const char* feed(const char* p, const char* end, Sink& sink);

  // The input ended at `end`: ends the record under way, if any.
  template <class Sink>
  void finish(const char* end, Sink& sink);

  char delimiter() const { return delimiter_; }

 private:
  // Where the grammar stands after the bytes fed so far.
  enum class State : std::uint8_t {
    RecordStart,         // between records: a line feed here ends an empty line
    CrAtRecordStart,     // a carriage return began a record: an empty line if a line feed follows
    FieldStart,          // after a delimiter
    InField,             // in an unquoted field
    InQuotedField,       // after the opening quote
    QuoteInQuotedField,  // a quote in a quoted field: it closes the field unless another follows
    CrAfterQuote,        // a carriage return after a closing quote: only a line feed may follow
    InSpoiltRecord,      // after a problem: the record ends at the next line feed
  };

  template <class Sink>
  const char* feedQuoteFree(const char* p, const char* end, Sink& sink);
  bool outsideQuotes() const {
    return state_ == State::RecordStart || state_ == State::CrAtRecordStart ||
           state_ == State::FieldStart || state_ == State::InField ||
           state_ == State::InSpoiltRecord;
  }
  template <class Sink>
  bool endRecord(const char* lineEnd, const char* next, Sink& sink) {
    const CsvProblem problem = problem_;
    problem_ = CsvProblem::None;
    state_ = State::RecordStart;
    return sink.endRecord(lineEnd, next, problem);
  }
  void spoil(CsvProblem problem) {
    state_ = State::InSpoiltRecord;
    problem_ = problem;
  }

  char delimiter_;
  State state_ = State::RecordStart;
  CsvProblem problem_ = CsvProblem::None;
};

// The base of a sink that wants the line ends alone.
struct FieldlessSink {
  static constexpr bool kTakesFields = false;
  void startRecord(const char*) {}
  void startField(const char*) {}
  void startQuotedField(const char*) {}
  void quotedText(const char*, const char*) {}
  void doubledQuote() {}
  void endField(const char*) {}
};

// Each state is a label, and a transition a jump straight to the next: the
// branches follow the grammar, which the processor predicts far better than
// one dispatch on the state for every step.
template <class Sink>
const char* CsvMachine::feed(const char* p, const char* const end, Sink& sink) {
  if constexpr (!Sink::kTakesFields) {
    if (outsideQuotes() && detail::findByte(p, end, '"') == nullptr) {
      return feedQuoteFree(p, end, sink);
    }
  }
  const char delimiter = delimiter_;
  const char* quote = nullptr;
  const char* lineFeed = nullptr;
  const auto leave = [&](State state) {
    state_ = state;
    return p;
  };
  switch (state_) {
    case State::RecordStart:
      goto recordStart;
    case State::CrAtRecordStart:
      goto crAtRecordStart;
    case State::FieldStart:
      goto fieldStart;
    case State::InField:
      goto inField;
    case State::InQuotedField:
      goto inQuotedField;
    case State::QuoteInQuotedField:
      goto quoteInQuotedField;
    case State::CrAfterQuote:
      goto crAfterQuote;
    case State::InSpoiltRecord:
      goto inSpoiltRecord;
  }

recordStart:
  if (p == end) return leave(State::RecordStart);
  if (*p == '\n') goto emptyLine;
  sink.startRecord(p);
  if (*p == '\r') {
    sink.startField(p);
    ++p;
    goto crAtRecordStart;
  }
  goto fieldStartAtByte;

crAtRecordStart:
  if (p == end) return leave(State::CrAtRecordStart);
  if (*p != '\n') goto inField;  // the field began at the carriage return
emptyLine:
  ++p;
  if (sink.endEmptyLine(p)) return leave(State::RecordStart);
  goto recordStart;

fieldStart:
  if (p == end) return leave(State::FieldStart);
fieldStartAtByte:
  if (*p == '"') {
    ++p;
    sink.startQuotedField(p);
    goto inQuotedField;
  }
  sink.startField(p);
inField:
  // The common case: a run of plain text.
  while (p != end && *p != delimiter && *p != '\n' && *p != '"') ++p;
  if (p == end) return leave(State::InField);
  if (*p == delimiter) {
    sink.endField(p);
    ++p;
    goto fieldStart;
  }
  if (*p == '\n') {
    lineFeed = p++;
    goto endRecord;
  }
  problem_ = CsvProblem::QuoteInUnquotedField;
  goto inSpoiltRecord;

inQuotedField:
  quote = detail::findByte(p, end, '"');
  if (quote == nullptr) {
    sink.quotedText(p, end);
    p = end;
    return leave(State::InQuotedField);
  }
  sink.quotedText(p, quote);
  p = quote + 1;
quoteInQuotedField:
  if (p == end) return leave(State::QuoteInQuotedField);
  if (*p == '"') {
    sink.doubledQuote();
    ++p;
    goto inQuotedField;
  }
  if (*p == delimiter) {
    sink.endField(p);
    ++p;
    goto fieldStart;
  }
  if (*p == '\n') {
    lineFeed = p++;
    goto endRecord;
  }
  if (*p == '\r') {
    ++p;
    goto crAfterQuote;
  }
  problem_ = CsvProblem::TextAfterQuote;
  goto inSpoiltRecord;

crAfterQuote:
  if (p == end) return leave(State::CrAfterQuote);
  if (*p == '\n') {
    lineFeed = p++;
    goto endRecord;
  }
  problem_ = CsvProblem::TextAfterQuote;
  // The rest of the line belongs to the spoilt record.
inSpoiltRecord:
  lineFeed = detail::findByte(p, end, '\n');
  if (lineFeed == nullptr) {
    p = end;
    return leave(State::InSpoiltRecord);
  }
  p = lineFeed + 1;
endRecord:
  if (endRecord(lineFeed, p, sink)) return p;
  goto recordStart;
}

// Outside quoted fields and without a quote ahead, every line feed ends a
// record or an empty line: no byte needs a look of its own.
template <class Sink>
const char* CsvMachine::feedQuoteFree(const char* p, const char* const end, Sink& sink) {
  const char* first = detail::findByte(p, end, '\n');
  if (first != nullptr) {
    // Just after a line feed, a line that holds nothing or a carriage return
    // alone is empty.
    const auto emptyLineEndsAt = [](const char* lineStart, const char* lineFeed) {
      return lineFeed == lineStart || (lineFeed == lineStart + 1 && *lineStart == '\r');
    };
    bool empty = (state_ == State::RecordStart && emptyLineEndsAt(p, first)) ||
                 (state_ == State::CrAtRecordStart && first == p);
    bool stop;
    if (empty) {
      state_ = State::RecordStart;
      stop = sink.endEmptyLine(first + 1);
    } else {
      stop = endRecord(first, first + 1, sink);
    }
    if (stop) return first + 1;
    p = first + 1;
    const char* last = detail::findLastByte(p, end, '\n');
    if (last != nullptr) {
      // The line before ends at or after `first`.
      empty = last[-1] == '\n' || (last[-1] == '\r' && last[-2] == '\n');
      stop = empty ? sink.endEmptyLine(last + 1) : endRecord(last, last + 1, sink);
      if (stop) return last + 1;
      p = last + 1;
    }
  }
  if (p != end && state_ != State::InSpoiltRecord) {
    if (state_ == State::RecordStart && end - p == 1 && *p == '\r') {
      state_ = State::CrAtRecordStart;
    } else {
      state_ = end[-1] == delimiter_ ? State::FieldStart : State::InField;
    }
  }
  return end;
}

template <class Sink>
void CsvMachine::finish(const char* end, Sink& sink) {
  switch (state_) {
    case State::RecordStart:
      return;
    case State::FieldStart:
      sink.startField(end);  // a delimiter at the very end: one more, empty field
      break;
    case State::InQuotedField:
      spoil(CsvProblem::UnclosedQuote);
      break;
    case State::CrAfterQuote:
      spoil(CsvProblem::TextAfterQuote);
      break;
    case State::CrAtRecordStart:
    case State::InField:
    case State::QuoteInQuotedField:
    case State::InSpoiltRecord:
      break;
  }
  endRecord(end, end, sink);
}

}  // namespace waldci::csv
