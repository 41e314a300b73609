#pragma once

#include "RowWriter.h"

namespace waldci::engine {

// The window's form: per row a block of six lines, the five result lines as
// the window draws them, then an empty line. A row that is not computed or
// skipped gives five empty lines (the window draws nothing); a row that ends
// in an error gives the error message and four empty lines. Every row thus
// starts on line 6k + 1 of the output.
class LinesWriter : public RowWriter {
 public:
  void writeHeader(std::string&) const override {}
  void writeRow(std::string& output, const RowInput& input, const ShownRow& row) const override;
};

}  // namespace waldci::engine
