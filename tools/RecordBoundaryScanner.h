#pragma once

#include <cstddef>
#include <string_view>

namespace waldci::batch {

// Finds where CSV records end without taking them apart, so that the input can
// be cut into pieces of whole records that are parsed apart from each other.
// It follows the same rules as CsvRecordParser: a quote at the start of a
// field opens a quoted field, which may hold line breaks; a quote anywhere
// else in an unquoted field, or text after a closing quote, spoils the record,
// which then ends at the next line feed. Feed the bytes in order, starting at
// the start of a record; the scanner keeps its state between calls.
class RecordBoundaryScanner {
 public:
  // What, if anything, spoiled the record being scanned.
  enum class Problem { None, QuoteInUnquoted, TextAfterQuote };

  explicit RecordBoundaryScanner(char delimiter) : delimiter_(delimiter) {}

  // Scans `bytes` and returns the offset just past the last line feed in
  // them that ends a record or an empty line, or npos when none does.
  std::size_t scan(std::string_view bytes) { return scan(bytes, false); }
  // The same, but stops at the first such line feed; problem() then tells
  // what spoiled the record that ended there.
  std::size_t scanToRecordEnd(std::string_view bytes) { return scan(bytes, true); }

  // True between records: the bytes scanned so far end where a record may start.
  bool atRecordStart() const { return state_ == State::RecordStart; }
  // True inside a quoted field: the input ending here leaves it unclosed.
  bool inQuotedField() const { return state_ == State::Quoted || state_ == State::QuoteInQuoted; }
  // After scanToRecordEnd found a record end: what spoiled that record.
  Problem problem() const { return problem_; }
  // What spoiled the record under way, so far.
  Problem pendingProblem() const { return recordProblem_; }

 private:
  enum class State {
    RecordStart,
    FieldStart,
    Unquoted,
    Quoted,
    QuoteInQuoted,
    AfterQuoteCr,
    Spoilt
  };

  std::size_t scan(std::string_view bytes, bool firstOnly);
  std::size_t scanQuoteFree(std::string_view bytes, bool firstOnly);
  void spoil(Problem problem);

  char delimiter_;
  State state_ = State::RecordStart;
  Problem problem_ = Problem::None;
  Problem recordProblem_ = Problem::None;
};

}  // namespace waldci::batch
