#pragma once

#include <string>
#include <string_view>

#include "CsvWriter.h"
#include "RowWriter.h"

namespace waldci::engine {

// Whether a spreadsheet would run the cell as a formula: it starts with =,
// +, -, @, a tab or a carriage return, and is not a plain number.
bool LooksLikeFormula(std::string_view text);

// Writes a field copied from the input: bytes that are not UTF-8, and NUL,
// as U+FFFD, so that the output is always UTF-8; with `spreadsheetSafe`, a
// "'" in front of a cell a spreadsheet would run as a formula. `scratch` is
// room for the changed text, kept between calls.
void WriteCopiedField(csv::CsvWriter& row, std::string_view text, bool spreadsheetSafe,
                      std::string& scratch);

// Writes the input's fields of a record into the first `columns` columns, as
// WriteCopiedField writes each: as many as were read, the rest empty.
void WriteInputFields(csv::CsvWriter& row, std::size_t columns, const RowInput& input,
                      bool spreadsheetSafe, std::string& scratch);

}  // namespace waldci::engine
