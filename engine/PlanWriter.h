#pragma once

#include <string>
#include <vector>

#include "AddedColumns.h"
#include "HeaderLayout.h"
#include "PlanRow.h"
#include "RowWriter.h"
#include "RunOptions.h"

namespace waldci::engine {

// The CSV form of a table of plans: per row the input's fields as given,
// then the outcome, the sample size needed in plain digits, and the message.
// Keeps no state of its own, so one writer serves every thread.
class PlanWriter {
 public:
  // Raises SetupError when an input column has the name of an added one.
  PlanWriter(const HeaderLayout& layout, char delimiter, const RunOptions& options);

  void writeHeader(std::string& output) const;
  void writeRow(std::string& output, const RowInput& input, const ShownPlan& plan) const;

 private:
  const HeaderLayout& layout_;
  char delimiter_;
  bool spreadsheetSafe_;
  std::vector<AddedColumn> addedColumns_;
};

}  // namespace waldci::engine
