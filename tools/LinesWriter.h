#pragma once

#include <cstdio>
#include <string>

#include "RowWriter.h"

namespace waldci::batch {

// The window's form: per row a block of six lines, the five result lines as
// the window draws them, then an empty line. A row that is not computed gives
// five empty lines (the window draws nothing); a row that ends in an error
// gives the error message and four empty lines. Every row thus starts on
// line 6k + 1 of the output.
class LinesWriter : public RowWriter {
 public:
  explicit LinesWriter(std::FILE* output) : output_(output) {}

  void writeHeader() override {}
  void writeRow(const RowInput& input, const RowResult& result) override;

 private:
  std::FILE* output_;
  std::string block_;
};

}  // namespace waldci::batch
