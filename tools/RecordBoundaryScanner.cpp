/*
 * Runs a small state machine over chunks of CSV text to find the line feeds that end records.
 * scan() first tries scanQuoteFree(), which needs only a search for line feeds, and goes byte by
 * byte when a quote is present or a quoted field is open. State and the current record's problem
 * carry over between calls, so a chunk may end anywhere, even between the two quotes of a doubled
 * pair.
 */
#include "RecordBoundaryScanner.h"

#include <cstring>

namespace waldci::batch {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

const char* findByte(const char* begin, const char* end, char byte) {
  return static_cast<const char*>(std::memchr(begin, byte, static_cast<std::size_t>(end - begin)));
}

const char* findLastByte(const char* begin, const char* end, char byte) {
  return static_cast<const char*>(memrchr(begin, byte, static_cast<std::size_t>(end - begin)));
}

}  // namespace

void RecordBoundaryScanner::spoil(Problem problem) {
  state_ = State::Spoilt;
  // The first problem is kept, since later ones in the same record may only follow from it.
  if (recordProblem_ == Problem::None) recordProblem_ = problem;
}

// Outside quoted fields and without any quote ahead, every line feed ends a
// record or an empty line: no byte needs a look of its own. This is the
// common case and keeps the scan at memchr speed.
std::size_t RecordBoundaryScanner::scanQuoteFree(std::string_view bytes, bool firstOnly) {
  const char* begin = bytes.data();
  const char* end = begin + bytes.size();
  // Without firstOnly only the last line feed matters: "a\nb\nc" gives offset 4, and the "c"
  // behind it sets the state.
  const char* lineFeed = firstOnly ? findByte(begin, end, '\n') : findLastByte(begin, end, '\n');
  const char* tail = lineFeed == nullptr ? begin : lineFeed + 1;
  if (lineFeed != nullptr) {
    problem_ = recordProblem_;
    recordProblem_ = Problem::None;
    state_ = State::RecordStart;
    if (firstOnly) return static_cast<std::size_t>(tail - begin);
  }
  // The last byte alone tells the state of an unfinished record: with a comma as delimiter, "c,"
  // ends in FieldStart and "c" in Unquoted. A spoilt record stays spoilt until its line feed, and
  // an empty tail changes nothing.
  if (tail != end && state_ != State::Spoilt) {
    state_ = end[-1] == delimiter_ ? State::FieldStart : State::Unquoted;
  }
  return lineFeed == nullptr ? kNone : static_cast<std::size_t>(tail - begin);
}

std::size_t RecordBoundaryScanner::scan(std::string_view bytes, bool firstOnly) {
  const char* const begin = bytes.data();
  const char* const end = begin + bytes.size();
  // In the other states a line feed may be data or follow a closing quote, so the shortcut would
  // be wrong.
  const bool outsideQuotes = state_ == State::RecordStart || state_ == State::FieldStart ||
                             state_ == State::Unquoted || state_ == State::Spoilt;
  if (outsideQuotes && findByte(begin, end, '"') == nullptr) return scanQuoteFree(bytes, firstOnly);

  std::size_t boundary = kNone;
  const auto endRecord = [&](const char* afterLineFeed) {
    boundary = static_cast<std::size_t>(afterLineFeed - begin);
    problem_ = recordProblem_;
    recordProblem_ = Problem::None;
    state_ = State::RecordStart;
  };
  for (const char* p = begin; p != end && !(firstOnly && boundary != kNone); ++p) {
    const char c = *p;
    switch (state_) {
      case State::RecordStart:
      case State::FieldStart:
        if (c == '"') {
          state_ = State::Quoted;
        } else if (c == '\n') {
          endRecord(p + 1);
        } else if (c != delimiter_) {
          state_ = State::Unquoted;
        } else {
          state_ = State::FieldStart;
        }
        break;
      case State::Unquoted:
        if (c == '\n') {
          endRecord(p + 1);
        } else if (c == delimiter_) {
          state_ = State::FieldStart;
        } else if (c == '"') {
          spoil(Problem::QuoteInUnquoted);
        }
        break;
      case State::Quoted: {
        const char* quote = findByte(p, end, '"');
        // The field goes on in the next chunk; the state stays Quoted, and a boundary found
        // earlier still counts.
        if (quote == nullptr) return boundary;
        p = quote;
        // Whether this quote closes the field or is half of a doubled one depends on the next
        // byte, which may come with the next call.
        state_ = State::QuoteInQuoted;
        break;
      }
      case State::QuoteInQuoted:
        if (c == '"') {
          state_ = State::Quoted;  // a doubled quote
        } else if (c == delimiter_) {
          state_ = State::FieldStart;
        } else if (c == '\n') {
          endRecord(p + 1);
        } else if (c == '\r') {
          // After a closing quote a carriage return is accepted only as part of a CRLF line end.
          state_ = State::AfterQuoteCr;
        } else {
          spoil(Problem::TextAfterQuote);
        }
        break;
      case State::AfterQuoteCr:
        if (c == '\n') {
          endRecord(p + 1);
        } else {
          spoil(Problem::TextAfterQuote);
        }
        break;
      case State::Spoilt: {
        const char* lineFeed = findByte(p, end, '\n');
        if (lineFeed == nullptr) return boundary;
        p = lineFeed;
        endRecord(p + 1);
        break;
      }
    }
  }
  return boundary;
}

}  // namespace waldci::batch
