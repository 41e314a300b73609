#pragma once

#include <string_view>

#include "RowCalculation.h"

namespace waldci::batch {

// One input row as read: the two entry texts and the level text.
struct RowInput {
  std::string_view sampleSizeText;
  std::string_view observedNumberText;
  std::string_view levelText;
};

// Writes the results of the rows in one of the output forms.
class RowWriter {
 public:
  virtual ~RowWriter() = default;
  // Written once before the first row, also when no row follows.
  virtual void writeHeader() = 0;
  virtual void writeRow(const RowInput& input, const RowResult& result) = 0;
};

}  // namespace waldci::batch
