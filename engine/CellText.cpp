#include "CellText.h"

#include "DecimalText.h"
#include "Utf8Text.h"

namespace waldci::engine {

bool LooksLikeFormula(std::string_view text) {
  if (text.empty()) return false;
  switch (text.front()) {
    case '=':
    case '@':
    case '\t':
    case '\r':
      return true;
    case '+':
    case '-':
      // A signed number is a number to a spreadsheet too.
      return !DecimalText::Read(text, '.') && !DecimalText::Read(text, ',');
    default:
      return false;
  }
}

void WriteCopiedField(csv::CsvWriter& row, std::string_view text, bool spreadsheetSafe,
                      std::string& scratch) {
  // The common cell: plain ASCII is UTF-8, and needs neither quotes nor a look
  // at each character for them.
  if (row.isPlainAscii(text) && !(spreadsheetSafe && LooksLikeFormula(text))) {
    row.plainField(text);
    return;
  }
  const bool prefix = spreadsheetSafe && LooksLikeFormula(text);
  if (!prefix && IsCleanUtf8(text)) {
    row.field(text);
    return;
  }
  scratch.clear();
  if (prefix) scratch += '\'';
  AppendCleanUtf8(scratch, text);
  row.field(scratch);
}

void WriteInputFields(csv::CsvWriter& row, std::size_t columns, const RowInput& input,
                      bool spreadsheetSafe, std::string& scratch) {
  const std::size_t given = input.record == nullptr ? 0 : input.fieldCount;
  for (std::size_t i = 0; i < columns; ++i) {
    if (i < given) {
      WriteCopiedField(row, input.record->field(i), spreadsheetSafe, scratch);
    } else {
      row.plainField({});
    }
  }
}

}  // namespace waldci::engine
