#pragma once

#include <cstdint>
#include <string>

namespace waldci::batch {

// A piece of the input made of whole records, and what became of it: the unit
// of work that is processed on its own and written out in input order.
struct Chunk {
  std::string input;
  std::int64_t firstLine = 1;  // the line on which `input` starts

  // A record the splitter passed over itself, as it was too long to hold:
  // its line and why (then `input` is empty).
  std::int64_t passedOverLine = 0;
  const char* passedOverReason = nullptr;

  // Write out everything up to here before waiting for more input.
  bool flushAfter = false;

  std::string output;  // the rows in the chosen output form
  std::string errors;  // one "line N: <reason>" line per skipped record
  bool skipped = false;

  void clear() {
    input.clear();
    firstLine = 1;
    passedOverLine = 0;
    passedOverReason = nullptr;
    flushAfter = false;
    output.clear();
    errors.clear();
    skipped = false;
  }
};

}  // namespace waldci::batch
