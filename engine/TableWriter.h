#pragma once

#include <string>
#include <vector>

#include "BatchOptions.h"
#include "HeaderLayout.h"
#include "RowWriter.h"

namespace waldci::engine {

// The CSV form: per row the input's fields as given, the outcome, the four
// shown percentages without their leading blanks, a message saying why a
// row was not computed and a note where the normal approximation is poor;
// with --exact, for each stored value its six bytes in hexadecimal and its
// exact decimal expansion; then, for each method to compare with, its lower
// and upper bound in percent. Decimals with the options' decimal mark.
class TableWriter : public RowWriter {
 public:
  // Raises SetupError when an input column has the name of an added one.
  TableWriter(const HeaderLayout& layout, char delimiter, const BatchOptions& options);

  void writeHeader(std::string& output) const override;
  void writeRow(std::string& output, const RowInput& input, const RowResult& result) const override;

 private:
  const HeaderLayout& layout_;
  char delimiter_;
  BatchOptions options_;
  std::vector<std::string> addedColumns_;
};

}  // namespace waldci::engine
