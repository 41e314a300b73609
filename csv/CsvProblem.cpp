/*
 * Maps each problem to fixed message words by its enum value.
 */
#include "CsvProblem.h"

#include <array>
#include <string>

namespace waldci::csv {

std::string_view CsvProblemText(CsvProblem problem) {
  // In the enumerators' order; static, so the views returned outlive the call.
  static const std::array<std::string, 5> kTexts = {
      "",
      "quote inside an unquoted field",
      "text after the closing quote of a field",
      "quoted field not closed before the end of the input",
      "record longer than " + std::to_string(kMaxRecordBytes) + " bytes",
  };
  return kTexts[static_cast<std::size_t>(problem)];
}

}  // namespace waldci::csv
