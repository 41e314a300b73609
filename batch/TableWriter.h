#pragma once

#include <vector>

#include "CompareMethods.h"
#include "HeaderLayout.h"
#include "RowWriter.h"

namespace waldci::batch {

// The CSV form: per row the input's fields as given, the outcome, the four
// shown percentages without their leading blanks and a message saying why a
// row was not computed; with `exact`, for each stored value its six bytes in
// hexadecimal and its exact decimal expansion; then, for each method to
// compare with, its lower and upper bound in percent.
class TableWriter : public RowWriter {
 public:
  TableWriter(const HeaderLayout& layout, char delimiter, bool exact,
              std::vector<CompareMethod> compare)
      : layout_(layout), delimiter_(delimiter), exact_(exact), compare_(std::move(compare)) {}

  void writeHeader(std::string& output) const override;
  void writeRow(std::string& output, const RowInput& input, const RowResult& result) const override;

 private:
  const HeaderLayout& layout_;
  char delimiter_;
  bool exact_;
  std::vector<CompareMethod> compare_;
};

}  // namespace waldci::batch
