#pragma once

#include <cstdint>
#include <string>

#include "CsvProblem.h"

namespace waldci::csv {

// A piece of the input made of whole records, and what became of it: the unit
// of work that is done on its own and written out in input order.
struct Chunk {
  std::string input;
  std::int64_t firstLine = 1;  // the line on which `input` starts

  // A record the splitter passed over itself, as it was too long to hold: the
  // line it starts on and what was wrong with it (then `input` is empty).
  std::int64_t passedOverLine = 0;
  CsvProblem passedOverProblem = CsvProblem::None;

  // Write out everything up to here before waiting for more input.
  bool flushAfter = false;

  std::string output;    // what the work wrote for the output
  std::string messages;  // what it wrote for the second output, such as reports

  // Whether there is anything for the work to do.
  bool hasWork() const { return !input.empty() || passedOverProblem != CsvProblem::None; }

  void clear() {
    input.clear();
    firstLine = 1;
    passedOverLine = 0;
    passedOverProblem = CsvProblem::None;
    flushAfter = false;
    output.clear();
    messages.clear();
  }
};

}  // namespace waldci::csv
