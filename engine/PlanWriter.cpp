/*
 * Writes the header and rows of a table of plans as CSV, the input's columns before the added
 * ones. Header and rows both walk addedColumns_, fixed at construction, so a cell stands under its
 * name whatever columns the options ask for.
 */
#include "PlanWriter.h"

#include <charconv>

#include "CellText.h"
#include "CsvWriter.h"

namespace waldci::engine {

PlanWriter::PlanWriter(const HeaderLayout& layout, char delimiter, const RunOptions& options)
    : layout_(layout),
      delimiter_(delimiter),
      spreadsheetSafe_(options.spreadsheetSafe),
      addedColumns_(PlanColumns(options)) {
  CheckColumnNames(layout_, addedColumns_, options.spelling);
}

void PlanWriter::writeHeader(std::string& output) const {
  csv::CsvWriter row(output, delimiter_);
  std::string scratch;
  for (const std::string& name : layout_.names) {
    WriteCopiedField(row, name, spreadsheetSafe_, scratch);
  }
  for (const AddedColumn& column : addedColumns_) row.field(column.name);
  row.endRecord();
}

void PlanWriter::writeRow(std::string& output, const RowInput& input, const ShownPlan& plan) const {
  csv::CsvWriter row(output, delimiter_);
  std::string scratch;
  WriteInputFields(row, layout_.fieldCount(), input, spreadsheetSafe_, scratch);
  for (const AddedColumn& column : addedColumns_) {
    switch (column.role) {
      case ColumnRole::Outcome:
        row.plainField(OutcomeName(plan.outcome));
        break;
      case ColumnRole::NeededSize: {
        // The cell is written even when empty; left out, it would move the cells after it one
        // column to the left.
        if (plan.outcome != RowOutcome::Computed) {
          row.plainField({});
          break;
        }
        // A 64-bit integer takes at most 20 characters with its sign. to_chars writes no closing
        // null, so the length comes from its end pointer.
        char digits[24];
        const char* const end = std::to_chars(digits, digits + sizeof digits, plan.sampleSize).ptr;
        row.plainField(std::string_view(digits, static_cast<std::size_t>(end - digits)));
        break;
      }
      default:
        if (plan.message.empty()) {
          row.plainField({});
        } else {
          row.field(plan.message);
        }
        break;
    }
  }
  row.endRecord();
}

}  // namespace waldci::engine
