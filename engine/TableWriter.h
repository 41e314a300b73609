#pragma once

#include <string>
#include <vector>

#include "AddedColumns.h"
#include "HeaderLayout.h"
#include "RowWriter.h"
#include "RunOptions.h"

namespace waldci::engine {

// The CSV form: per row the input's fields as given, then each added column
// (AddedColumns) as the shown row fills it: the outcome, the four shown
// percentages, the message and the note; with --exact, for each stored value
// its six bytes in hexadecimal and its exact decimal expansion; then, for
// each method to compare with, its lower and upper bound in percent, in the
// shortest digits that read back as the same double. Decimals with the
// options' decimal mark.
class TableWriter : public RowWriter {
 public:
  // Raises SetupError when an input column has the name of an added one.
  TableWriter(const HeaderLayout& layout, char delimiter, const RunOptions& options);

  void writeHeader(std::string& output) const override;
  void writeRow(std::string& output, const RowInput& input, const ShownRow& row) const override;

 private:
  const HeaderLayout& layout_;
  char delimiter_;
  DecimalMark mark_;
  bool spreadsheetSafe_;
  std::vector<AddedColumn> addedColumns_;
};

}  // namespace waldci::engine
