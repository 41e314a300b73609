/*
 * Writes the CSV table: a header record, then for each row the input's fields followed by the
 * added columns. The constructor fixes the list of added columns, and writeHeader and writeRow
 * walk it in the same order, which keeps cells under their names. writeCell picks a cell's content
 * by the column's role, and numbers pass through NumberField for the decimal mark. Both write
 * methods are const and keep their working buffers local, so threads can share one writer as long
 * as each has its own output.
 */
#include "TableWriter.h"

#include <algorithm>
#include <string>

#include "CellText.h"
#include "CsvWriter.h"
#include "DecimalFormat.h"
#include "ShortestDouble.h"

namespace waldci::engine {

namespace {

// Writes numbers with the decimal mark asked for, straight into the row.
class NumberField {
 public:
  // Keeps a reference to the row, so it must not outlive the CsvWriter it was made with.
  NumberField(csv::CsvWriter& row, DecimalMark mark) : row_(row), mark_(mark) {}

  void operator()(const ShownPercent& percent) {
    // The field's length is given before its text is written. That works because changing the mark
    // swaps one character for another: "12.34" and "12,34" both take 5.
    row_.plainField(percent.length(), [&](char* text) {
      percent.write(text);
      markDecimals(text, percent.length());
    });
  }

  // A number's text with a decimal point.
  void operator()(std::string_view text) {
    if (mark_ == DecimalMark::Point) {
      row_.plainField(text);
      return;
    }
    row_.plainField(text.size(), [&](char* marked) {
      std::copy(text.begin(), text.end(), marked);
      markDecimals(marked, text.size());
    });
  }

  // A number's text of fixed capacity.
  template <std::size_t Capacity>
  void operator()(const FixedText<Capacity>& text) {
    row_.plainField(text.size(), [&](char* at) {
      std::copy_n(text.data(), text.size(), at);
      markDecimals(at, text.size());
    });
  }

  // The shortest text that reads back as the same double.
  void operator()(double value) {
    char text[kShortestDoubleMaxLength];
    const char* const end = WriteShortestDouble(text, value);
    (*this)(std::string_view(text, static_cast<std::size_t>(end - text)));
  }

 private:
  void markDecimals(char* text, std::size_t length) const {
    // The enumerator's value is itself the mark's character, hence the cast.
    if (mark_ != DecimalMark::Point)
      std::replace(text, text + length, '.', static_cast<char>(mark_));
  }

  csv::CsvWriter& row_;
  DecimalMark mark_;
};

// Bytes 0 to 5 in storage order, two uppercase hexadecimal digits each.
std::string hexBytes(const SixByteReal& value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  // The high half of the byte comes first: 0x8A gives "8", then "A". Six bytes make 12 characters.
  for (std::uint8_t byte : value.bytes) {
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 0x0F]);
  }
  return text;
}

// Writes the cell of one added column of a row.
void writeCell(csv::CsvWriter& row, NumberField& number, const AddedColumn& column,
               const ShownRow& shown) {
  // Writes one bound of the method at column.item, already in percent. The cell is empty both
  // where the methods did not run and where this one found no interval.
  const auto bound = [&](bool lower) {
    const std::optional<CompareOutcome> compared = shown.compared(column.item);
    if (compared && compared->found()) {
      number(lower ? compared->interval.lower : compared->interval.upper);
    } else {
      row.plainField({});
    }
  };
  // Each role must write exactly one field, an empty one where there is nothing to show; a skipped
  // field would shift the later cells under the wrong names.
  switch (column.role) {
    case ColumnRole::Outcome:
      row.plainField(OutcomeName(shown.outcome()));
      break;
    case ColumnRole::Proportion:
    case ColumnRole::Lower:
    case ColumnRole::Upper:
    case ColumnRole::Reliability:
      if (shown.computed()) {
        number(shown.percent(column.role));
      } else {
        row.plainField({});
      }
      break;
    case ColumnRole::Message:
      // Most rows have no message: its text is made only where there is one.
      if (shown.hasWords()) {
        // The message can quote input text and joins its parts with "; ", so it may contain the
        // delimiter. It therefore goes through field(), not the plainField() used for numbers and
        // outcome names.
        row.field(shown.message());
      } else {
        row.plainField({});
      }
      break;
    case ColumnRole::Note:
      if (shown.hasNote()) {
        row.field(shown.note());
      } else {
        row.plainField({});
      }
      break;
    case ColumnRole::StoredHex:
      // Here column.item is an index into the stored values. A row that ended in an error has 4 of
      // them, so items 0 to 3 are filled and 4 to 6 stay empty.
      row.plainField(column.item < shown.storedCount() ? hexBytes(shown.stored(column.item))
                                                       : std::string());
      break;
    case ColumnRole::StoredExact:
      if (column.item < shown.storedCount()) {
        // The six-byte value is widened first, and its decimal expansion then gets the chosen mark
        // like other numbers.
        number(ExactDecimal(WidenSixByteReal(shown.stored(column.item))));
      } else {
        row.plainField({});
      }
      break;
    case ColumnRole::ComparedLower:
      bound(true);
      break;
    case ColumnRole::ComparedUpper:
      bound(false);
      break;
    case ColumnRole::NeededSize:  // a column of plans alone
      row.plainField({});
      break;
  }
}

}  // namespace

TableWriter::TableWriter(const HeaderLayout& layout, char delimiter, const RunOptions& options)
    : layout_(layout),
      delimiter_(delimiter),
      mark_(options.reading.mark),
      spreadsheetSafe_(options.spreadsheetSafe),
      addedColumns_(AddedColumns(options)) {
  // Runs once the added columns are known, so a name clash stops the setup before any output is
  // written. The layout is kept by reference and must outlive the writer.
  CheckColumnNames(layout_, addedColumns_, options.spelling);
}

void TableWriter::writeHeader(std::string& output) const {
  csv::CsvWriter row(output, delimiter_);
  std::string scratch;
  for (const std::string& name : layout_.names) {
    // Input names are copied under the spreadsheet setting, with one scratch string reused for all
    // of them; the added names below are written without it.
    WriteCopiedField(row, name, spreadsheetSafe_, scratch);
  }
  for (const AddedColumn& column : addedColumns_) row.field(column.name);
  row.endRecord();
}

void TableWriter::writeRow(std::string& output, const RowInput& input,
                           const ShownRow& shown) const {
  csv::CsvWriter row(output, delimiter_);
  NumberField number(row, mark_);
  std::string scratch;
  // Takes the header's field count as well as the input, because a broken record may have fewer or
  // more fields than the header.
  WriteInputFields(row, layout_.fieldCount(), input, spreadsheetSafe_, scratch);
  for (const AddedColumn& column : addedColumns_) writeCell(row, number, column, shown);
  row.endRecord();
}

}  // namespace waldci::engine
